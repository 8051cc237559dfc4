/*
 * Puts accessories into a list and finds them again by their type, so callers need only the list
 * and keep no pointers. install() creates and places one, and tell() calls a method on it if it is
 * there. Adding first looks for the one already present, which keeps a list to one accessory of
 * each type.
 */
#include "foundation/widgets/lists/Refresh.h"

#include "foundation/widgets/lists/LoadMoreFooter.h"
#include "foundation/widgets/lists/RefreshHeader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"

namespace {

class EmptyPicture : public ListAccessory
{
public:
    // The top scales with the screen: at a height of 667 and a head of 200 it is 110 + 200 = 310.
    EmptyPicture(ui::ScrollView *list, const QString &imageName, double headHeight)
        : ListAccessory(list), m_top(ui::screenHeight * 110 / 667 + headHeight)
    {
        const QSizeF size = ui::imageSize(imageName);
        setHeight(size.height());
        // Centred on the screen's width, not the list's: an image 175 wide on a screen of 375
        // starts at x = 100.
        add<ui::ImageView>({{(ui::screenWidth - size.width()) / 2, 0}, size}, imageName);
    }

protected:
    double topInContent() const override { return m_top; }

private:
    double m_top;
};

class EmptyHint : public ListAccessory
{
public:
    static constexpr double height = 50;

    EmptyHint(ui::ScrollView *list, const QString &text, double top) : ListAccessory(list), m_top(top)
    {
        setHeight(height);
        m_label = add<ui::Label>({0, 0, list->width(), height}, text, ui::font(16), theme::lightText,
                                 Qt::AlignCenter);
    }

    ui::Label *label() const { return m_label; }

protected:
    double topInContent() const override { return m_top; }

private:
    double m_top;
    ui::Label *m_label;
};

// The list takes ownership, so the pointer returned is only borrowed. followContent() is called
// here because the accessory would otherwise get its place only at the next scroll or size change.
template <class T, class... Args>
T *install(ui::ScrollView *list, Args &&...args)
{
    T *accessory = list->add(std::make_unique<T>(list, std::forward<Args>(args)...));
    accessory->followContent();
    return accessory;
}

// Base is deduced apart from T, since a pointer to an inherited method, such as
// removeFromSuperview, has the type of the class that declares it.
template <class T, class Base>
void tell(ui::ScrollView *list, void (Base::*operation)())
{
    if (T *accessory = ListAccessory::of<T>(list))
        (accessory->*operation)();
}

} // namespace

void addRefreshHeader(ui::ScrollView *list, Callback<> action)
{
    removeHeaderRefreshView(list);
    install<RefreshHeader>(list, std::move(action));
}

void headerBeginRefresh(ui::ScrollView *list)
{
    tell<RefreshHeader>(list, &RefreshHeader::beginRefreshing);
}

void headerEndRefresh(ui::ScrollView *list)
{
    tell<RefreshHeader>(list, &RefreshHeader::endRefreshing);
}

void removeHeaderRefreshView(ui::ScrollView *list)
{
    tell<RefreshHeader>(list, &RefreshHeader::detach);
}

void addLoadMoreFooter(ui::ScrollView *list, Callback<> action)
{
    // The former footer goes last, so that a list at its end keeps its place.
    LoadMoreFooter *former = ListAccessory::of<LoadMoreFooter>(list);
    // The former footer is looked up before this, as the list briefly holds two and a lookup by
    // type could not tell them apart.
    LoadMoreFooter *footer = install<LoadMoreFooter>(list, std::move(action));
    if (former) {
        footer->succeed(*former);
        former->detach();
    }
}

void footerBeginRefresh(ui::ScrollView *list)
{
    tell<LoadMoreFooter>(list, &LoadMoreFooter::beginRefreshing);
}

void footerEndRefresh(ui::ScrollView *list)
{
    tell<LoadMoreFooter>(list, &LoadMoreFooter::endRefreshing);
}

void endRefreshingWithNoMoreData(ui::ScrollView *list)
{
    tell<LoadMoreFooter>(list, &LoadMoreFooter::endWithNoMoreData);
}

void removeFooterRefreshView(ui::ScrollView *list)
{
    tell<LoadMoreFooter>(list, &LoadMoreFooter::detach);
}

void showNullImageView(ui::ScrollView *list, const QString &imageName, double headHeight)
{
    hiddenNullImageView(list);
    install<EmptyPicture>(list, imageName, headHeight);
}

void hiddenNullImageView(ui::ScrollView *list)
{
    // Plain removal is enough here, as the picture takes no room from the list's insets; the
    // header and the footer need detach() to give theirs back.
    tell<EmptyPicture>(list, &EmptyPicture::removeFromSuperview);
}

ui::Label *showNullHintView(ui::ScrollView *list, const QString &text, double top)
{
    hiddenNullHintView(list);
    return install<EmptyHint>(list, text, top)->label();
}

void hiddenNullHintView(ui::ScrollView *list)
{
    tell<EmptyHint>(list, &EmptyHint::removeFromSuperview);
}
