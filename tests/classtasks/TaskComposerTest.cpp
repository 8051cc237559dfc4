#include "classtasks/views/TaskEmojiInputView.h"
#include "foundation/emoji/EmojiManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/Window.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

namespace {

// The comment composer of an answer over the window, sending to a sandbox of its own.
class TaskComposerTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        logInFirstReader();
        ui::keyWindow().makeVisible();
        m_composer = TaskEmojiInputView::make(&ui::keyWindow());
        m_composer->setTres_id("3101");
        m_composer->showOver(&ui::keyWindow());
        advance(1);
    }

    void write(const QString &text)
    {
        m_composer->clearText();
        m_composer->textView()->insertText(text);
    }

    void send()
    {
        tapOn(m_composer->sendButton());
        advance(1);
    }

    TaskEmojiInputView *m_composer = nullptr;
};

// What is not sent stays in the open composer: a text over the limit, counted with each emoji as its
// token, and a blank one. A text that goes is sent without the blanks around it, and the composer closes.
TEST_F(TaskComposerTest, OnlyATextThatGoesClosesTheComposer)
{
    ASSERT_EQ(m_composer->limit(), 500);
    EXPECT_EQ(m_composer->backgroundColor().alpha(), 0) << "the page behind shows as it is";
    write(QString(498, 'a'));
    ASSERT_TRUE(EmojiManage::insertInto(*m_composer->textView(), EmojiManage::imageNames().first()));
    ASSERT_TRUE(m_composer->sendButton()->isEnabled()) << "499 on screen";
    send();
    EXPECT_TRUE(hudTexts().contains("不能超过500个字"));
    EXPECT_TRUE(m_composer->isShown());
    EXPECT_TRUE(m_composer->sendButton()->isEnabled());
    advance(2); // The message goes.

    write(" \n  ");
    send();
    EXPECT_TRUE(m_composer->isShown());
    EXPECT_FALSE(m_composer->sendButton()->isEnabled()) << "until the text changes";
    EXPECT_TRUE(backend().requests("task/rescomment").isEmpty());

    write("  写得好\n");
    EXPECT_TRUE(m_composer->sendButton()->isEnabled());
    send();
    EXPECT_EQ(lastRequest("task/rescomment").field("com_content"), "写得好");
    EXPECT_FALSE(m_composer->isShown());
}

} // namespace
