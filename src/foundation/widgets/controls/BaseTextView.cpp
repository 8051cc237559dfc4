#include "foundation/widgets/controls/BaseTextView.h"

#include "foundation/text/TextTools.h"
#include "platform/ui/Label.h"

BaseTextView::BaseTextView(const QFont &font)
    : TextEditor(font), m_count(add<ui::Label>({}, "", font, theme::black, Qt::AlignRight))
{
    showCount();
    onReturn({this, &BaseTextView::endEditing});
    onEndEditing({this, &BaseTextView::finishEditing});
    onChange({this, [this] {
                  showCount();
                  didChange.notify();
              }});
}

void BaseTextView::setWords(int limit)
{
    m_limit = limit;
    showCount();
}

void BaseTextView::setText(const QString &text)
{
    TextEditor::setText(text);
    showCount();
}

void BaseTextView::layoutSubviews()
{
    TextEditor::layoutSubviews();
    m_count->setFrame({width() - 60, height() - 30, 45, 15});
}

void BaseTextView::showCount()
{
    const qsizetype left = std::max<qsizetype>(m_limit - text().size(), 0);
    m_count->setVisible(m_limit > 0);
    m_count->setText(QString::number(left));
    m_count->setTextColor(left > 0 ? theme::black : ui::rgb(0xFF0000));
}

void BaseTextView::finishEditing()
{
    setCaretPosition(length());
    scrollToCaret();
    didEndEditing.notify();
}
