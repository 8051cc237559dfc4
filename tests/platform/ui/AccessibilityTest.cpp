/*
 * Reads the window's accessibility tree through Qt's QAccessible interfaces and checks what an
 * assistive tool would find there. tree() flattens the live tree into plain Node records by way of
 * collect(), and find() picks one by its name or description. The tests first put views, alerts or
 * a progress display on screen, then compare roles, names, values and actions. Nodes are copies,
 * so a list taken earlier does not follow later changes to the views.
 */
#include "platform/ui/Accessibility.h"

#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"

#include <QAccessible>

using namespace ui;

namespace {

// One visible node of the accessibility tree, as assistive tools read it.
struct Node {
    // Roles are compared as well as texts, because a button and a picture can share the same
    // description.
    QAccessible::Role role;
    QString name;
    QString description;
    QString value;
    // Empty for a node that offers no action interface.
    QStringList actions;
};

// Walks depth first, a parent before its children and siblings in order. An invisible node is left
// out with everything below it.
void collect(QAccessibleInterface *node, QList<Node> &nodes)
{
    if (!node || node->state().invisible)
        return;
    QStringList actions;
    if (QAccessibleActionInterface *action = node->actionInterface())
        actions = action->actionNames();
    nodes.append({node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description),
                  node->text(QAccessible::Value), actions});
    for (int each = 0; each < node->childCount(); ++each)
        collect(node->child(each), nodes);
}

class AccessibilityTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        // collect() stops at an invisible node, so with a hidden window the whole list would be
        // empty.
        keyWindow().makeVisible();
    }

    static QList<Node> tree()
    {
        QList<Node> nodes;
        collect(QAccessible::queryAccessibleInterface(&keyWindow()), nodes);
        return nodes;
    }

    // The node that has this name or description; it fails the test when there is none.
    static Node find(const QString &nameOrDescription)
    {
        // The tree is walked anew on each call, so a view added a moment ago is found. Where
        // several nodes match, the first in tree order is returned.
        const QList<Node> nodes = tree();
        for (const Node &node : nodes)
            if (node.name == nameOrDescription || node.description == nameOrDescription)
                return node;
        ADD_FAILURE() << "nothing in the tree is called " << nameOrDescription.toStdString();
        // A node with no role and no texts lets the caller's own expectations fail in the ordinary
        // way after the failure noted above.
        return {QAccessible::NoRole, {}, {}, {}, {}};
    }
};

TEST_F(AccessibilityTest, EveryControlOfAScreenIsInTheTreeWithItsTextOrName)
{
    auto *screen = keyWindow().add<View>(screenBounds(), theme::white);
    screen->add<Label>({10, 10, 200, 20}, "一段文字");
    auto *button = screen->add<Button>({10, 40, 80, 30}, "确定", font(15), theme::darkText);
    button->onTap({this, [](QPointF) {}});
    screen->add<Button>({100, 40, 30, 30}, "common_back")->onTap({this, [](QPointF) {}});
    screen->add<ImageView>({140, 40, 30, 30}, "common_back");
    auto *field = screen->add<TextField>({10, 80, 200, 30}, "请输入手机号");
    field->setText("13800000000");
    screen->add<TextEditor>({10, 120, 200, 60})->setText("写点什么");
    screen->add<Slider>({10, 190, 200, 30})->setValue(0.25);
    screen->add<Spinner>({10, 230, 20, 20})->startAnimating();
    auto *dots = screen->add<PageDots>({10, 260, 100, 10});
    dots->setNumberOfPages(5);
    // Pages count from zero here and from one in the spoken value: page 1 of 5 is read as "2/5".
    dots->setCurrentPage(1);

    EXPECT_EQ(find("一段文字").role, QAccessible::StaticText);
    const Node titled = find("确定");
    EXPECT_EQ(titled.role, QAccessible::Button);
    EXPECT_EQ(titled.actions, QStringList{QAccessibleActionInterface::pressAction()});
    // The field goes by the text typed into it, not by its placeholder.
    EXPECT_EQ(find("13800000000").role, QAccessible::EditableText);
    EXPECT_EQ(find("写点什么").role, QAccessible::EditableText);
    EXPECT_EQ(find("spinner").role, QAccessible::Animation);

    // Image only: the picture's name is what there is to go by.
    const QList<Node> nodes = tree();
    // Gathers all matches, since find() would stop at the first. The button and the image view
    // both use "common_back", and the expected order is the one they were added in.
    const auto roleOf = [&](const QString &description) {
        QList<QAccessible::Role> roles;
        for (const Node &node : nodes)
            if (node.description == description)
                roles.append(node.role);
        return roles;
    };
    EXPECT_EQ(roleOf("common_back"), QList({QAccessible::Button, QAccessible::Graphic}));

    // Takes the first node of the role. The word "none" tells a missing node from one whose value
    // is empty.
    const auto valueOf = [&](QAccessible::Role role) {
        for (const Node &node : nodes)
            if (node.role == role)
                return node.value;
        return QString("none");
    };
    EXPECT_EQ(valueOf(QAccessible::Slider), "0.25");
    EXPECT_EQ(valueOf(QAccessible::Indicator), "2/5") << "the page dots tell which page shows";
}

TEST_F(AccessibilityTest, PopUpsAndTheBarAreReadLikeTheRest)
{
    auto root = std::make_unique<ViewController>();
    root->setTitle("我的书单");
    keyWindow().setRootViewController(std::make_unique<NavigationController>(std::move(root)));
    // The cancel button's title comes from cancelAction() and is looked up below as "取消".
    showAlert("提示", "确定要删除吗？", {cancelAction(), {"删除", {}, AlertAction::Style::Destructive}});
    showToast("已保存");
    Hud::show(nullptr, Hud::Mode::Progress, "上传中")->setProgress(0.5);

    EXPECT_EQ(find("我的书单").role, QAccessible::StaticText);
    EXPECT_EQ(find("提示").role, QAccessible::StaticText);
    EXPECT_EQ(find("确定要删除吗？").role, QAccessible::StaticText);
    EXPECT_EQ(find("取消").role, QAccessible::Button);
    EXPECT_EQ(find("删除").role, QAccessible::Button);
    EXPECT_EQ(find("已保存").role, QAccessible::StaticText);
    EXPECT_EQ(find("上传中").role, QAccessible::StaticText);

    // The ring is sought by its role. Without this flag the loop would pass unnoticed when no
    // progress bar is in the tree at all.
    bool ringFound = false;
    for (const Node &node : tree())
        if (node.role == QAccessible::ProgressBar) {
            ringFound = true;
            // The progress of 0.5 set above, told as a percentage.
            EXPECT_EQ(node.value, "50%");
        }
    EXPECT_TRUE(ringFound) << "the progress ring tells how far it has come";
}

} // namespace
