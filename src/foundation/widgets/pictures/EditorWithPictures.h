// A text editor that grows with its text and a picture grid right after the text, scrolling together:
// the body of a note, a feedback or an answer with its pictures.
#pragma once

#include "platform/ui/ScrollView.h"

namespace ui {
class TextEditor;
}
class PictureGridView;

class EditorWithPictures : public ui::ScrollView
{
public:
    // At most `maximumPictures` pictures; the editor is never lower than `minimumTextHeight`.
    explicit EditorWithPictures(int maximumPictures = 9, double minimumTextHeight = 40);

    ui::TextEditor *editor() const { return m_editor; }
    PictureGridView *grid() const { return m_grid; }

    // Places the grid under the text again and keeps the caret in sight. The editor's growing and the
    // grid's own changes call it; the owner may call it after a change of its own.
    void relayout();

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::TextEditor *m_editor;
    PictureGridView *m_grid;
    bool m_relayingOut = false;
};
