/*
 * Checks a text box that counts down to a limit without enforcing it, and the alert that uses such
 * a limit to refuse sending. Text arrives as input-method commits to whatever has the focus, so
 * the window must be active and a box must be editing before anything is typed. The box keeps what
 * is typed beyond the limit and shows it through a red zero. The alert tests build on the same
 * fixture, tap buttons by title and read the collected answers.
 */
#include "foundation/widgets/alerts/CustomAlertView.h"
#include "foundation/widgets/controls/BaseTextView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/Views.h"
#include "tests/platform/ui/GestureTest.h"

#include <QApplication>
#include <QInputMethodEvent>

namespace {

// Four characters seven times plus two make exactly 30, the longest text the alert still sends.
const QString thirty = QString("读书笔记").repeated(7) + "好书";

// As an input method commits what was composed.
void type(const QString &text)
{
    // The commit goes to the focus object as a whole, without key events.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
}

} // namespace

class TextBoxTest : public GestureTest
{
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        // Without an active window there is no focus object to receive the typed text.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    // A limit of 0 means no limit, and the count label is then hidden.
    BaseTextView *addBox(int limit)
    {
        auto *box = window().add<BaseTextView>({15, 100, 300, 65}, ui::font(14));
        box->setWords(limit);
        box->setPlaceholder("写点什么");
        return box;
    }

    static QString count(const BaseTextView *box) { return box->numLabel()->text(); }
    static bool countIsRed(const BaseTextView *box)
    {
        return box->numLabel()->textColor() == ui::rgb(0xFF0000);
    }
};

TEST_F(TextBoxTest, TheCountFollowsTypingAndTheTextIsKeptPastTheLimit)
{
    BaseTextView *box = addBox(30);
    EXPECT_EQ(count(box), "30");
    box->beginEditing();
    // Twelve characters leave 30 - 12 = 18.
    type("今天读了十二个字的一段话");
    EXPECT_EQ(count(box), "18");
    EXPECT_FALSE(countIsRed(box));

    // The label turns red on reaching exactly 0, not first beyond it. Four more characters give 34
    // in the box while the count stays at 0 and never goes negative.
    type(thirty.first(18));
    EXPECT_EQ(count(box), "0");
    EXPECT_TRUE(countIsRed(box));
    type("还能再写");
    EXPECT_EQ(box->text().size(), 34) << "typing goes past the limit";

    // The key must end the editing without adding a line break to the text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(box->isEditing()) << "return ends the editing";
    EXPECT_EQ(box->text(), "今天读了十二个字的一段话" + thirty.first(18) + "还能再写")
        << "nothing typed is lost";
    EXPECT_FALSE(box->text().contains('\n'));
    EXPECT_EQ(count(box), "0");
    EXPECT_TRUE(countIsRed(box));
}

TEST_F(TextBoxTest, EndingTheEditingPastTheLimitKeepsEveryCharacterAndEmoji)
{
    BaseTextView *box = addBox(5);
    box->beginEditing();
    type("读书好😀ok"); // The emoji takes the fourth and fifth of seven units.
    ASSERT_EQ(box->text().size(), 7);
    box->endEditing();
    EXPECT_EQ(box->text(), QString("读书好😀ok"));
    EXPECT_EQ(count(box), "0");
    EXPECT_TRUE(countIsRed(box));

    // The emoji is a surrogate pair, so this text has five units against a limit of 4. Cutting at
    // the limit would leave half a character, which a comparison with the whole text reveals.
    BaseTextView *other = addBox(4);
    other->beginEditing();
    type("读书好😀");
    other->endEditing();
    EXPECT_EQ(other->text(), QString("读书好😀"));
}

TEST_F(TextBoxTest, AGivenTextHidesThePlaceholderAndCountsAgainstTheLimit)
{
    BaseTextView *box = addBox(2000);
    box->setText("一二三四五六七八九十");
    EXPECT_EQ(count(box), "1990");
    BaseTextView *full = addBox(5);
    full->setText("一二三四五六");
    EXPECT_EQ(count(full), "0");
    EXPECT_TRUE(countIsRed(full));
    BaseTextView *unlimited = addBox(0);
    EXPECT_FALSE(unlimited->numLabel()->isVisible());
}

class AlertTest : public TextBoxTest
{
protected:
    // The popup takes ownership of the alert, and the returned pointer is just for looking at it.
    // The answer callback records the button's index, 0 for cancel and 1 for send, with the text
    // in the box.
    CustomAlertView *showAlert(CustomAlertView::Kind kind)
    {
        return ui::Popup::show(std::make_unique<CustomAlertView>(
            "申请加入", "我想加入你们的群组", kind,
            CustomAlertView::Answer{this, [this](int index, const QString &text) {
                                        answers.append({index, text});
                                    }}));
    }

    static void tapButton(CustomAlertView *alert, const QString &title)
    {
        for (auto *button : viewsOf<ui::Button>(alert->card()))
            if (button->shownText() == title) {
                // A click at the button's centre on the window goes through normal hit testing, so
                // a covered button would not answer.
                QTest::mouseClick(handle(), Qt::LeftButton, {}, button->screenFrame().center().toPoint());
                return;
            }
        ADD_FAILURE() << "no button " << title.toStdString();
    }

    QList<std::pair<int, QString>> answers;
};

TEST_F(AlertTest, PastThirtyCharactersOnlySendingIsRefused)
{
    // A guarded pointer tells whether the refused alert still exists, where a plain one would
    // dangle if it had been deleted.
    QPointer<CustomAlertView> alert = showAlert(CustomAlertView::Kind::Input);
    advance(0.5);
    // Nothing here starts the editing: the alert has to focus its own box. The text is 31
    // characters, one too many.
    type(thirty + "多");
    tapButton(alert, "发送");
    advance(0.5);
    EXPECT_TRUE(answers.isEmpty());
    ASSERT_FALSE(alert.isNull());
    EXPECT_FALSE(alert->isDismissed());

    tapButton(alert, "取消");
    EXPECT_EQ(answers, (QList<std::pair<int, QString>>{{0, thirty + "多"}})) << "cancel goes through";
    EXPECT_TRUE(alert->isDismissed());
}

TEST_F(AlertTest, ThirtyCharactersAndAnEmptyBoxAreSent)
{
    CustomAlertView *alert = showAlert(CustomAlertView::Kind::Input);
    advance(0.5);
    type(thirty);
    tapButton(alert, "发送");
    CustomAlertView *empty = showAlert(CustomAlertView::Kind::Input);
    advance(0.5);
    tapButton(empty, "发送");
    EXPECT_EQ(answers, (QList<std::pair<int, QString>>{{1, thirty}, {1, ""}}));
}

TEST_F(AlertTest, TheCardIsAsTallAsWhatItHolds)
{
    CustomAlertView *input = showAlert(CustomAlertView::Kind::Input);
    // The title's height depends on the font, so it is measured in the same 325 by 60 space and
    // the fixed parts are added: margins of 15, the 80-point box and 44 for the buttons.
    const double titleHeight = ui::textSize("申请加入", ui::font(16), 325, 60).height();
    EXPECT_DOUBLE_EQ(input->card()->width(), 325);
    EXPECT_DOUBLE_EQ(input->card()->height(), 15 + titleHeight + 15 + 80 + 44);
    EXPECT_DOUBLE_EQ(input->card()->centerY(), ui::screenHeight / 2 - 30);

    auto *bare = ui::Popup::show(
        std::make_unique<CustomAlertView>("请确定是否要举报", "", CustomAlertView::Kind::Message,
                                          CustomAlertView::Answer{this, [](int, const QString &) {}}));
    // A message with no text has no box, which leaves 15 + 15 + 44 = 74 around a bold title.
    const double boldHeight = ui::textSize("请确定是否要举报", ui::boldFont(17), 325, 60).height();
    EXPECT_DOUBLE_EQ(bare->card()->height(), boldHeight + 74);

    // Two hundred characters need more lines than fit, so the title must come out taller than one
    // line yet at most 60.
    auto *tall = ui::Popup::show(std::make_unique<CustomAlertView>(
        QString("很长的标题").repeated(40), "", CustomAlertView::Kind::Message,
        CustomAlertView::Answer{this, [](int, const QString &) {}}));
    const double cutHeight = tall->card()->height() - 74;
    EXPECT_LE(cutHeight, 60) << "the title is cut to the lines that fit in 60 points";
    EXPECT_GT(cutHeight, boldHeight);
}
