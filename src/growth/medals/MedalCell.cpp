/*
 * Shows up to three medals in fixed tiles and reports a tap with the medal behind it. MedalCell
 * creates its tiles once and hands them new models as the row is refilled; MedalView places its
 * picture, mark and texts from its own width whenever it is laid out.
 */
#include "growth/medals/MedalCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"

MedalView::MedalView()
{
    m_image = add<ui::ImageView>({0, 0, 85, 80});
    m_image->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_worn = add<ui::ImageView>({0, 0, 20, 20}, "common_badgechose");
    m_worn->setHidden(true);
    m_name = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), ui::rgb(0xB2B2B2), Qt::AlignCenter);
    m_date = add<ui::Label>(ui::Rect{}, QString(), ui::font(11), ui::rgb(0xB2B2B2), Qt::AlignCenter);
    // The parts leave touches to the tile, which carries the tap handler.
    for (ui::View *view : std::initializer_list<ui::View *>{m_image, m_worn, m_name, m_date})
        view->setTouches(Touches::Ignores);
}

void MedalView::layoutSubviews()
{
    const double W = width();
    // The drawn medals fill their square, so the name goes under the picture rather than over its foot.
    const double imageHeight = W * 80 / 85 - 18;
    m_image->setFrame({0, 0, W, imageHeight});
    // Puts the mark's right edge on that of a centred square as high as the picture: in a 100-wide
    // tile the picture is about 76 high and the mark spans 68 to 88.
    m_worn->setFrame({W / 2 + imageHeight / 2 - 10 - 20 + 10, 0, 20, 20});
    m_name->setFrame({0, imageHeight + 2, W, 20});
    m_date->setFrame({0, m_name->bottom(), W, 16});
}

void MedalView::setModel(const MedalInfoModel &model)
{
    m_model = model;
    const QImage picture = QImage::fromData(model.limg_data);
    const QString date = medalDateText(model.create_time);
    m_date->setText(model.isEarned() ? date : QString());
    m_image->setImage(model.isEarned() ? picture : ui::grayscale(picture));
    m_name->setText(model.badge);
    m_worn->setHidden(!model.isWorn());
}

MedalCell::MedalCell() : ui::View(theme::white)
{
    const double gap = (ui::screenWidth - 300) / 4;
    for (int index = 0; index < 3; ++index) {
        auto *tile = add<MedalView>({gap + index * (gap + 100), 25, 100, 120});
        // The medal is looked up at the time of the tap, so a refilled row reports its present
        // medals.
        tile->onTap({this, [this, index](QPointF) {
                         if (index < m_medals.size())
                             tapBlock(m_medals[index]);
                     }});
        m_tiles[index] = tile;
    }
}

MedalCell *MedalCell::setResourceArr(const QList<MedalInfoModel> &medals)
{
    m_medals = medals;
    for (int index = 0; index < 3; ++index) {
        // Two medals hide the third tile, which keeps its old model unseen.
        m_tiles[index]->setHidden(index >= medals.size());
        if (index < medals.size())
            m_tiles[index]->setModel(medals[index]);
    }
    return this;
}
