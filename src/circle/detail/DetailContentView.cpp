/*
 * Stacks the title, the text and the picture grid of a record. A page first asks heightFor how
 * much room to give, then setModel places the parts, so the gaps in both have to be changed
 * together.
 */
#include "circle/detail/DetailContentView.h"

#include "circle/pictures/ShowImgView.h"
#include "foundation/records/QuestionModel.h"
#include "navigation/Router.h"
#include "platform/ui/Label.h"

DetailContentView::DetailContentView() : ui::View(theme::white)
{
    m_title = add<ui::Label>({14, 15, ui::screenWidth - 28, 0});
    m_title->setNumberOfLines(0);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text = add<ui::Label>({14, 10, ui::screenWidth - 24, 0});
    m_text->setNumberOfLines(0);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->onLinkTap({this, [this](const QString &topic) { openRoute(route::TopicDetail{topic}, this); }});
    m_grid = add<ShowImgView>({0, 0, ui::screenWidth, 0}, (ui::screenWidth - 38) / 3);
}

double DetailContentView::heightFor(const QuestionModel &model)
{
    const double title = model.title.isEmpty() ? 0 : model.titleHeight();
    // Either way 5 points stay free under the pictures: with a title setModel uses 15 + 15 + 10 of
    // the 45, without one 10 + 10 of the 25.
    return title + model.contentHeight() + model.imgsHeight() + (title > 0 ? 45 : 25);
}

void DetailContentView::setModel(std::shared_ptr<QuestionModel> model)
{
    if (!model)
        return;
    m_model = std::move(model);
    double textTop = 10;
    if (!m_model->title.isEmpty()) {
        m_title->setText(m_model->title_mustr());
        m_title->setFrame({14, 15, ui::screenWidth - 28, m_model->titleHeight()});
        // The title pushes the text down; without one the text starts at 10.
        textTop = m_title->bottom() + 15;
    }
    m_text->setText(m_model->content_mustr());
    m_text->setFrame({14, textTop, ui::screenWidth - 24, m_model->contentHeight() + 10});

    m_grid->setImgArr(m_model->img);
    m_grid->setTop(m_text->bottom());
}
