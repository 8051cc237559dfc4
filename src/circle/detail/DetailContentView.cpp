#include "circle/detail/DetailContentView.h"

#include "foundation/records/QuestionModel.h"
#include "navigation/Router.h"
#include "platform/ui/ImageView.h"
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
    m_grid = add<ui::View>({0, 0, ui::screenWidth, 0});
}

double DetailContentView::heightFor(const QuestionModel &model)
{
    const double title = model.title.isEmpty() ? 0 : model.titleHeight();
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
        textTop = m_title->bottom() + 15;
    }
    m_text->setText(m_model->content_mustr());
    m_text->setFrame({14, textTop, ui::screenWidth - 24, m_model->contentHeight() + 10});

    // Three to a row, in the note's order.
    m_grid->removeAllSubviews();
    m_pictures.clear();
    const double tile = (ui::screenWidth - 38) / 3;
    const List pictures = m_model->img;
    for (int i = 0; i < pictures.size(); ++i) {
        auto *picture =
            m_grid->add<ui::ImageView>({14 + (i % 3) * (tile + 5), 7 + (i / 3) * (tile + 5), tile, tile});
        picture->setBackgroundColor(theme::line);
        picture->setContentMode(ui::ImageView::ContentMode::AspectFill);
        picture->setImageUrl(pictures[i]["small"].text());
        m_pictures.append(picture);
    }
    m_grid->setFrame({0, m_text->bottom(), ui::screenWidth, m_model->imgsHeight()});
}
