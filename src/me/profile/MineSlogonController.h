// Edits the reader's signature, at most 30 characters, and saves it.
#pragma once

#include "navigation/BaseController.h"

namespace ui {
class Label;
class TextEditor;
} // namespace ui

class MineSlogonController : public BaseController
{
public:
    static constexpr int limit = 30;

    explicit MineSlogonController(const route::EditSignature &route = {});

    ui::TextEditor *slogonTextView() const { return m_slogonTextView; }
    ui::Label *sumLabel() const { return m_sumLabel; }
    // Whether a change is let in: no line break, and nothing that would pass the limit.
    static bool admits(int currentLength, int replacedLength, const QString &incoming);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void rightItemAction() override;

private:
    void textChanged();

    QString m_oldIntro;
    ui::TextEditor *m_slogonTextView = nullptr;
    ui::Label *m_sumLabel = nullptr;
};
