/*
 * Stacks a growing text editor and a picture grid in one scroll view, with relayout as the single
 * place that positions them. It runs on layout, when the editor is resized and when the grid
 * reports a new height. The sizes it sets can trigger those same signals, so m_relayingOut turns
 * nested calls away.
 */
#include "foundation/widgets/pictures/EditorWithPictures.h"

#include "foundation/widgets/pictures/PictureGridView.h"
#include "platform/ui/TextEditor.h"

#include <QEvent>

#include <limits>

EditorWithPictures::EditorWithPictures(int maximumPictures, double minimumTextHeight)
{
    setBackgroundColor(theme::white);
    m_editor = content()->add<ui::TextEditor>({0, 0, 375, minimumTextHeight});
    m_editor->setGrowing(minimumTextHeight, std::numeric_limits<double>::max() / 4);
    m_grid = content()->add<PictureGridView>({0, minimumTextHeight, 375, 0}, maximumPictures);
    m_grid->onResize({this, &EditorWithPictures::relayout});
    m_editor->installEventFilter(this);
    // A tap under the pictures goes on writing at the end of the text.
    content()->onTap({this, [this](QPointF point) {
                          // Points above the grid's bottom edge are ignored, so a tap between
                          // pictures does not move the caret.
                          if (point.y() < m_grid->bottom())
                              return;
                          m_editor->beginEditing();
                          m_editor->setCaretPosition(m_editor->length());
                      }});
}

void EditorWithPictures::relayout()
{
    if (m_relayingOut)
        return;
    m_relayingOut = true;
    const double w = width();
    if (m_editor->width() != w)
        m_editor->setWidth(w); // Grows or shrinks to its text at the new width.
    m_grid->setFrame({0, m_editor->bottom(), w, m_grid->heightThatFits()});
    // At least the view's own height: a grid ending at 300 in a view 600 high gives 600, which
    // keeps the blank space below it part of the content that takes taps.
    setContentSize({w, std::max(m_grid->bottom(), height())});
    if (m_editor->isEditing()) {
        // The caret is given in the editor's coordinates, so the editor's origin is added to get
        // the content's. Ten more points keep it off the lower edge.
        const QRectF caret = m_editor->caretRect().translated(m_editor->origin()).adjusted(0, 0, 0, 10);
        scrollRectToVisible(caret);
    }
    m_relayingOut = false;
}

bool EditorWithPictures::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::Resize)
        relayout();
    return ui::ScrollView::eventFilter(watched, event);
}

void EditorWithPictures::layoutSubviews()
{
    ui::ScrollView::layoutSubviews();
    relayout();
}
