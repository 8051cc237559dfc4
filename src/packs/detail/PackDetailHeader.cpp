/*
 * Builds the lesson header and stacks its parts. The constructor makes the title, body, share row
 * and bottom strip, while the audio card and the check-in area are added later, when asked for.
 * layout measures the title and the body, gets the positions from detail::headerLayout and then
 * sets the header's own height, so it has to run again after a text or a part changes.
 */
#include "packs/detail/PackDetailHeader.h"

#include "media/bars/DetailAudioView.h"
#include "packs/common/LessonBodyView.h"
#include "packs/common/PackCheckInView.h"
#include "packs/common/PackShareRow.h"
#include "packs/detail/DetailRules.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

PackDetailHeader::PackDetailHeader()
{
    const double W = ui::screenWidth;
    // The height of 1000 and the strip at 990 are provisional; layout replaces both.
    setFrame({0, 0, W, 1000});
    m_bottomStrip = add<ui::View>({0, 990, W, 10}, theme::background);
    m_titleLabel = add<ui::Label>({14, detail::imageHeight + 40, W - 28, 20}, QString(), ui::boldFont(18),
                                  QColor(50, 50, 50));
    m_titleLabel->setNumberOfLines(0);
    m_body = add(std::make_unique<LessonBodyView>(0));
    m_body->setBackgroundColor(theme::white);
    m_shareRow = add<PackShareRow>({0, 0, W, 35});
}

void PackDetailHeader::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

void PackDetailHeader::addAudio(const std::shared_ptr<BookBagModel> &pack, const Value &reply)
{
    m_audioView = add(std::make_unique<DetailAudioView>(
        ui::Rect{0, detail::audioTop, ui::screenWidth, detail::audioHeight}, pack, 0));
    m_audioView->setResponseobject(reply);
    m_audioView->setAudioInfo();
}

void PackDetailHeader::addCheckIn(const BookBagModel &shown, const QString &planId,
                                  const Callback<> &checkedIn)
{
    m_checkInArea = add(std::make_unique<PackCheckInView>(PackCheckInView::detailMetrics()));
    m_checkInArea->setPack(shown, planId);
    m_checkInArea->checkedIn = checkedIn;
}

void PackDetailHeader::layout(bool hasAudio, bool hasCheckIn)
{
    const double W = ui::screenWidth;
    const double titleHeight = m_titleLabel->sizeThatFits(W - 28).height();
    const detail::HeaderLayout layout =
        detail::headerLayout(titleHeight, m_body->contentHeight(), hasAudio, hasCheckIn);
    m_titleLabel->setFrame(layout.title);
    m_body->setFrame(layout.body);
    m_shareRow->setTop(layout.shareTop);
    // The separator is made by the first layout that needs it, then only moved. With a check-in
    // area present, checkInTop is read without a test, so headerLayout has to fill it whenever it
    // fills separatorTop.
    if (layout.separatorTop) {
        if (!m_separator)
            m_separator = add<ui::View>({0, 0, W, 0.5}, theme::line);
        m_separator->setTop(*layout.separatorTop);
        if (m_checkInArea)
            m_checkInArea->setTop(*layout.checkInTop);
    }
    setHeight(layout.height);
    // The strip lies inside the height: at 600 it covers 590 to 600.
    m_bottomStrip->setFrame({0, layout.height - 10, W, 10});
}
