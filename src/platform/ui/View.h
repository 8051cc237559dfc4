// The base of everything on screen: a rectangle with a background, corners, a border and gestures.
#pragma once

#include "platform/core/Callback.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/theme.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

namespace ui {

class ViewController;

// Views are placed by frame, in points of their parent, and are clipped to it. Constructors take no
// parent: add() makes, places and shows a subview, which its parent then owns.
//
//     m_title = add<Label>({14, 10, 200, 20}, "标题", font(15), theme::darkText);
//
// Use frame() and its kin rather than QWidget's geometry: they keep fractions, and during an animation
// they already give the end values.
class View : public QWidget, public Owner
{
public:
    explicit View(const QColor &background = theme::clear);
    ~View() override;

    // Subviews

    template <class T = View, class... Args>
    T *add(const Rect &frame, Args &&...args)
    {
        auto view = std::make_unique<T>(std::forward<Args>(args)...);
        view->setFrame(frame);
        return add(std::move(view));
    }

    // Adds a view that has its frame already, on top of the others.
    template <class T>
    T *add(std::unique_ptr<T> view)
    {
        adopt(view.get());
        return view.release();
    }

    // Moves a view that has a parent into this one, on top, keeping its frame.
    void adopt(View *view);
    // A member that owns work done for this view (a list's pager, say) is silenced with it when it leaves
    // the screen, rather than when its holder is deleted later. A member that has gone is skipped.
    void holdOwner(Owner &member);
    // Takes the view off the screen and silences it and its subviews at once; it is destroyed when the
    // current event has been handled, so a callback may remove the view that called it.
    void removeFromSuperview();
    void removeAllSubviews();

    View *superview() const;
    QList<View *> subviews() const; // Back to front.
    // The screen that holds this view, or the view itself if it is one.
    ViewController *viewController() const;

    template <class T>
    T *ancestorOrSelf() const
    {
        for (QWidget *each = const_cast<View *>(this); each; each = each->parentWidget())
            if (T *found = dynamic_cast<T *>(each))
                return found;
        return nullptr;
    }

    template <class T>
    T *descendantOrSelf() const
    {
        if (T *self = dynamic_cast<T *>(const_cast<View *>(this)))
            return self;
        for (const View *subview : subviews())
            if (T *found = subview->descendantOrSelf<T>())
                return found;
        return nullptr;
    }

    // Frame. Each setter keeps the other values: setRight() moves the view, setWidth() resizes it.

    Rect frame() const { return m_look.frame; }
    Rect bounds() const { return {QPointF(), size()}; }
    Rect screenFrame() const; // In the window, scrolling counted.
    double left() const { return frame().left(); }
    double top() const { return frame().top(); }
    double right() const { return frame().right(); }
    double bottom() const { return frame().bottom(); }
    double width() const { return frame().width(); }
    double height() const { return frame().height(); }
    double centerX() const { return center().x(); }
    double centerY() const { return center().y(); }
    QPointF origin() const { return frame().topLeft(); }
    QPointF center() const { return frame().center(); }
    QSizeF size() const { return frame().size(); }

    void setFrame(const Rect &frame);
    void setLeft(double left) { setOrigin({left, top()}); }
    void setTop(double top) { setOrigin({left(), top}); }
    void setRight(double right) { setLeft(right - width()); }
    void setBottom(double bottom) { setTop(bottom - height()); }
    void setWidth(double width) { setSize({width, height()}); }
    void setHeight(double height) { setSize({width(), height}); }
    void setCenterX(double x) { setCenter({x, centerY()}); }
    void setCenterY(double y) { setCenter({centerX(), y}); }
    void setOrigin(QPointF origin) { setFrame({origin, size()}); }
    void setCenter(QPointF point) { setOrigin(origin() + point - center()); }
    void setSize(QSizeF size) { setFrame({origin(), size}); }

    // Look. The frame and these four can be animated: see Animation.h.

    QColor backgroundColor() const { return m_look.background; }
    double alpha() const { return m_look.alpha; }
    double scale() const { return m_look.scale; }
    double rotation() const { return m_look.rotation; }
    void setBackgroundColor(const QColor &color);
    void setAlpha(double alpha);
    void setScale(double scale);
    void setRotation(double degrees); // Clockwise.
    // The point that scale and rotation keep still, as fractions of the size; the centre at first.
    void setAnchorPoint(QPointF anchor);

    double cornerRadius() const { return m_cornerRadius; }
    // Rounds the view's own drawing, and with `clipsSubviews` that of its subviews too, which costs more
    // while some of them reach into its corners.
    void setCornerRadius(double radius, bool clipsSubviews = false);
    void setBorder(double width, const QColor &color);
    void setShadow(const QColor &color, QPointF offset, double radius);
    // A hairline along an edge, `margin` in from both ends, that stays there when the view is resized.
    void insertTopLine(double margin, const QColor &color);
    void insertBottomLine(double margin, const QColor &color);

    // A picture of the view and its subviews, also of one that is not on screen, at the screen's pixel
    // ratio: its corners are cut if it clips, and its own alpha, transform and shadow are left out.
    QImage snapshot();

    // Pointer

    void onTap(Callback<QPointF> callback) { editGestures().tap = std::move(callback); }
    void onTouchDown(Callback<QPointF> callback) { editGestures().touchDown = std::move(callback); }
    void onDoubleTap(Callback<QPointF> callback) { editGestures().doubleTap = std::move(callback); }
    void onLongPress(Callback<QPointF> callback) { editGestures().longPress = std::move(callback); }
    void onHardPress(Callback<QPointF> callback) { editGestures().hardPress = std::move(callback); }
    void onPan(Axis axis, Callback<const Pan &> callback);
    const Gestures *gestures() const { return m_gestures.get(); } // Null for a view that has none.

    enum class Touches {
        Takes,   // Covers what lies behind it. A plain view starts so.
        Passes,  // Lets the pointer through, but for its subviews and its own gestures; labels and pictures.
        Ignores, // Lets the pointer through, subviews and all.
        Native,  // Gets Qt's own mouse events unless a scroller takes the drag; text input.
        NativeWithDrags, // Gets drags and the wheel too; a web page that scrolls itself.
    };
    Touches touches() const { return m_touches; }
    void setTouches(Touches touches) { m_touches = touches; }

    // Whether the tap callback wants a tap just there; if not, an ancestor gets it.
    virtual bool acceptsTapAt(QPointF point) const;
    // Whether the pan callback wants a drag that begins so; if not, an ancestor gets it.
    virtual bool acceptsPan(const Pan &pan) const;
    // Told while a press that would be this view's tap is held.
    virtual void setHighlighted(bool highlighted);

    // What assistive tools and the driver read: the text that the view itself draws, and the name of
    // its picture. A view that paints text in draw() overrides this or sets an accessible name.
    virtual QString shownText() const { return {}; }
    virtual QString shownImageName() const { return {}; }
    // The value that a control draws as a shape rather than as text: a slider's position, a page, a
    // progress. A view that has one and is no other control reads as a progress indicator.
    virtual QString shownValue() const { return {}; }

protected:
    // Called whenever the size has changed; not yet in the constructor.
    virtual void layoutSubviews() {}
    // Paints the view's own content over its background and under its subviews.
    virtual void draw(QPainter &painter);
    // Whether its own content covers the whole view without transparency, so that neither its
    // background nor what lies under it is painted. A view whose answer may have changed calls
    // updateOwnOpacity().
    virtual bool hidesBackground() const { return false; }
    void updateOwnOpacity();

    void paintEvent(QPaintEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool event(QEvent *event) override;
    void retireTree();

private:
    friend class ViewEffect;

    enum Property { Frame, Background, Alpha, Scale, Rotation, PropertyCount };

    struct Look {
        Rect frame;
        QColor background;
        double alpha = 1;
        double scale = 1;
        double rotation = 0;
    };
    struct Decoration {
        QPointF anchor{0.5, 0.5};
        bool clipsSubviews = false;
        double borderWidth = 0;
        QColor borderColor;
        QColor shadowColor = theme::clear;
        QPointF shadowOffset;
        double shadowRadius = 0;
        QList<std::pair<QPointer<View>, Qt::Edge>> lines;
    };

    Gestures &editGestures();
    Decoration &editDecoration();
    template <class T>
    void change(Property property, T Look::*member, const T &value);
    void present(const Look &look);
    void updateEffect();
    void updateClippingAbove();
    void updateOpacity();
    bool isStretched() const;
    void insertLine(Qt::Edge edge, double margin, const QColor &color);
    void placeLines();
    void paintBackground(QPainter &painter) const;

    Look m_look;                                     // What was asked for.
    Look m_shown;                                    // What is on screen, which trails during an animation.
    std::array<unsigned, PropertyCount> m_changes{}; // Counted, so that an animation sees a later one.
    double m_cornerRadius = 0;
    bool m_removed = false;
    Touches m_touches = Touches::Takes;
    std::unique_ptr<Gestures> m_gestures;
    std::unique_ptr<Decoration> m_decoration;
    std::vector<std::pair<std::weak_ptr<const void>, Owner *>> m_heldOwners;
};

} // namespace ui
