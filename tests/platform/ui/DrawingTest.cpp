// Also run on a screen of pixel ratio 2: see tests/CMakeLists.txt.
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/Window.h"
#include "platform/ui/images/ImageLibrary.h"
#include "support/EnvironmentTest.h"

#include <QBackingStore>
#include <QFile>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace ui;

namespace {

class DrawingTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        keyWindow().makeVisible();
        keyWindow().setBackgroundColor(theme::white);
    }

    // The window as it shows, in device pixels.
    static QImage shot() { return keyWindow().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The window's own surface, painted as the screen is, where a view with an effect may be drawn
    // without a picture of it: grab() draws the window into a picture.
    static QImage surface()
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&keyWindow()));
        keyWindow().repaint();
        return keyWindow()
            .windowHandle()
            ->screen()
            ->grabWindow(keyWindow().winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    static int count(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test)
    {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found += test(image.pixel(x, y));
        return found;
    }
};

TEST_F(DrawingTest, HairlinesAndBordersCoverWholeDevicePixels)
{
    auto *cell = keyWindow().add<View>({20, 20, 100, 40}, theme::white);
    cell->insertBottomLine(0, Qt::black);
    auto *box = keyWindow().add<View>({20, 100, 100, 40}, theme::white);
    box->setBorder(hairline, Qt::black);

    const QImage image = shot();
    const int ratio = qRound(pixelRatio());
    const auto isBlack = [](QRgb pixel) { return pixel == qRgb(0, 0, 0); };
    const auto isTouched = [](QRgb pixel) { return pixel != qRgb(255, 255, 255); };
    const int middle = 70 * ratio; // A column through both.

    // The line: one row of device pixels, fully dark, just above the cell's bottom.
    const QRect lineArea(middle, 50 * ratio, 1, 15 * ratio);
    EXPECT_EQ(count(image, lineArea, isTouched), 1);
    EXPECT_EQ(count(image, lineArea, isBlack), 1);
    EXPECT_TRUE(isBlack(image.pixel(middle, 60 * ratio - 1)));

    // The border: the same along each edge.
    EXPECT_EQ(count(image, QRect(middle, 95 * ratio, 1, 10 * ratio), isBlack), 1);
    EXPECT_EQ(count(image, QRect(middle, 95 * ratio, 1, 10 * ratio), isTouched), 1);
    EXPECT_EQ(count(image, QRect(15 * ratio, 120 * ratio, 10 * ratio, 1), isTouched), 1);
}

TEST_F(DrawingTest, PicturesAndTextAreDrawnAtTheScreensPixelRatio)
{
    const QPixmap icon = image("common_back");
    EXPECT_EQ(icon.devicePixelRatio(), pixelRatio());
    EXPECT_EQ(QSizeF(icon.size()), imageSize("common_back") * pixelRatio());

    keyWindow().add<Label>({20, 20, 200, 30}, "一起共读", font(17), Qt::black);
    const QImage image = shot();
    const QRect area(QPoint(20, 20) * pixelRatio(), QSize(200, 30) * pixelRatio());
    const int solid = count(image, area, [](QRgb pixel) { return pixel == qRgb(0, 0, 0); });
    const int inked = count(image, area, [](QRgb pixel) { return pixel != qRgb(255, 255, 255); });
    // Strokes drawn at the screen's resolution are solid but for a rim of blended pixels, which is
    // relatively wider at ratio 1. Drawn at 1 and scaled up, hardly any pixel would be solid.
    EXPECT_GT(solid, inked / (pixelRatio() > 1 ? 3 : 5));
}

// Drawn into a picture made at twice the screen's ratio (a card to share), a picture as fine as that
// picture's pixels is drawn pixel for pixel, neither reduced to the screen's pixels nor blown up from them,
// also when it is drawn there again.
TEST_F(DrawingTest, APictureIsDrawnAtThePixelsOfWhatItIsDrawnInto)
{
    const double ratio = 2 * pixelRatio();
    QImage stripes(int(40 * ratio), int(20 * ratio), QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    auto *view = keyWindow().add<ImageView>({10, 10, 40, 20});
    view->setContentMode(ImageView::ContentMode::Fill);
    view->setImage(stripes);
    for (int paint = 0; paint < 2; ++paint) {
        QImage card((QSizeF(40, 20) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        card.setDevicePixelRatio(ratio);
        card.fill(Qt::transparent);
        view->render(&card, {}, {}, QWidget::DrawChildren);
        const int y = card.height() / 2;
        for (const int x : {10, 11, card.width() / 2, card.width() / 2 + 1})
            EXPECT_EQ(card.pixel(x, y), stripes.pixel(x, y)) << "paint " << paint << " at " << x;
    }
    view->removeFromSuperview();
}

// White text on white shows only by its shadow, which lies under the text, moved by its offset.
TEST_F(DrawingTest, ATextShadowIsTheTextInItsColourUnderIt)
{
    auto *plain = keyWindow().add<Label>({20, 200, 120, 30}, "00:00:00", font(12), theme::white);
    auto *shadowed = keyWindow().add<Label>({20, 240, 120, 30}, "00:00:00", font(12), theme::white);
    shadowed->setTextShadow(theme::black, {1, 1});
    const QImage image = shot();
    const double ratio = image.devicePixelRatio();
    const auto dark = [](QRgb pixel) { return qGray(pixel) < 128; };
    const auto area = [ratio](const Label *label) {
        return QRect(QPoint(int(label->left() * ratio), int(label->top() * ratio)),
                     QSize(int(label->width() * ratio), int(label->height() * ratio)));
    };
    EXPECT_EQ(count(image, area(plain), dark), 0);
    EXPECT_GT(count(image, area(shadowed), dark), 10);
}

// White dots on a white picture show only by their shadows, which the dots' width leaves room for.
TEST_F(DrawingTest, DotShadowsShowLightDotsOnALightGround)
{
    auto *plain = keyWindow().add<PageDots>({20, 300, 100, 20}, theme::white, theme::white);
    plain->setNumberOfPages(3);
    auto *shadowed = keyWindow().add<PageDots>({20, 340, 100, 20}, theme::white, theme::white);
    shadowed->setNumberOfPages(3);
    const double bare = shadowed->sizeThatFits().width();
    shadowed->setDotShadow(rgb(0x333333, 0.2), {0.5, 0.75}, 3);
    EXPECT_EQ(shadowed->sizeThatFits().width(), bare + 2 * 3.5);

    const QImage image = shot();
    const double ratio = image.devicePixelRatio();
    const auto area = [ratio](const PageDots *dots) {
        return QRect(QPoint(int(dots->left() * ratio), int(dots->top() * ratio)),
                     QSize(int(dots->width() * ratio), int(dots->height() * ratio)));
    };
    const auto shaded = [](QRgb pixel) { return qGray(pixel) < 250; };
    EXPECT_EQ(count(image, area(plain), shaded), 0);
    EXPECT_GT(count(image, area(shadowed), shaded), 3 * 10);
}

TEST_F(DrawingTest, ASnapshotShowsTheViewWithItsSubviewsAndCutCornersButNotItsShadow)
{
    auto *card = keyWindow().add<View>({20, 20, 100, 60}, theme::white);
    card->setCornerRadius(10, true);
    card->setShadow(QColor(0, 0, 0, 200), {0, 2}, 6);
    card->setAlpha(0.5);
    card->add<View>({0, 30, 30, 30}, Qt::red);

    auto offScreen = std::make_unique<View>(Qt::blue);
    offScreen->setFrame({0, 0, 40, 40});
    offScreen->add<View>({20, 20, 20, 20}, Qt::green);

    for (View *view : {card, offScreen.get()}) {
        EXPECT_EQ(view->snapshot().devicePixelRatio(), pixelRatio());
        EXPECT_EQ(view->snapshot().deviceIndependentSize(), view->size());
    }
    const QImage picture = card->snapshot();
    const auto at = [&](double x, double y) {
        return picture.pixelColor(int(x * pixelRatio()), int(y * pixelRatio()));
    };
    EXPECT_EQ(at(50, 20), QColor(Qt::white));
    EXPECT_EQ(at(15, 45), QColor(Qt::red));
    EXPECT_EQ(at(0.2, 0.2).alpha(), 0) << "a corner is cut";
    EXPECT_EQ(at(0.2, 59.8).alpha(), 0) << "also where a subview lies";

    const QImage other = offScreen->snapshot();
    EXPECT_EQ(other.pixelColor(QPoint(5, 5) * pixelRatio()), QColor(Qt::blue));
    EXPECT_EQ(other.pixelColor(QPoint(30, 30) * pixelRatio()), QColor(Qt::green));
}

// A rounded background is drawn as though its outline were filled, wherever it lies, whatever its radius
// and colour, at the screen's ratio and into a picture at another, and also where its corners are drawn
// from ones kept for another view.
TEST_F(DrawingTest, ARoundedBackgroundIsItsOutlineFilled)
{
    struct Case {
        Rect frame;
        double radius;
        QColor color;
    };
    const Case cases[] = {
        {{15, 4, 130, 30}, 15, QColor(0, 0, 0, 77)},           // a pill: no band between its ends
        {{3, 40, 102, 30}, 3, QColor(0, 0, 0, 77)},            // a small radius, translucent
        {{160, 4, 102, 30}, 3, QColor(0, 0, 0, 77)},           // the same corners again, elsewhere
        {{160, 40, 50, 30}, 3, QColor(Qt::red)},               // the same radius in another colour
        {{10, 80, 200, 100}, 8, QColor(0x3E, 0xD1, 0x86)},     // opaque
        {{220, 80, 60, 20}, 20, QColor(244, 92, 92, 200)},     // a radius beyond half the height
        {{230, 110, 40, 40}, 20, QColor(0, 0, 0, 77)},         // a circle
        {{10.5, 190.25, 80, 40}, 6, QColor(20, 40, 200, 150)}, // off the pixel grid
        {{100, 190, 100, 100}, 45, QColor(20, 40, 200)},       // a radius larger than the corners kept
        {{220, 190, 33.5, 17}, 4, QColor(0, 0, 0, 128)},       // a width that rounds up
        {{220, 230, 40, 20}, 2.25, QColor(0, 0, 0, 128)},      // a radius of no whole pixels
        // Radii whose pixels are the same at other ratios: 6 at ratio 1 and 3, 2 at ratio 3 and 3 at 2.
        {{110, 40, 40, 30}, 2, QColor(0, 0, 0, 77)},
        {{10, 245, 60, 40}, 6, QColor(0, 0, 0, 77)},
    };
    View canvas(theme::white);
    canvas.setFrame({0, 0, 300, 300});
    for (const Case &each : cases) {
        auto *rounded = canvas.add<View>(each.frame, each.color);
        rounded->setCornerRadius(each.radius);
    }
    const auto filledOutlines = [&](const QImage &like) {
        QImage expected(like.size(), QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(like.devicePixelRatio());
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (const Case &each : cases) {
            // A view stands on whole points, and its size rounds up.
            const QRectF area(std::floor(each.frame.x() + 0.5), std::floor(each.frame.y() + 0.5),
                              std::ceil(each.frame.width()), std::ceil(each.frame.height()));
            const double radius = std::min({each.radius, area.width() / 2, area.height() / 2});
            painter.setBrush(each.color);
            painter.drawRoundedRect(area, radius, radius);
        }
        return expected;
    };
    const auto worstDifference = [](const QImage &drawn, const QImage &expected) {
        int worst = 0;
        QPoint where;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                const int difference =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                if (difference > worst) {
                    worst = difference;
                    where = {x, y};
                }
            }
        return std::pair{worst, where};
    };

    const QImage onScreen = canvas.snapshot();
    QImage atThree(QSize(900, 900), QImage::Format_ARGB32_Premultiplied);
    atThree.setDevicePixelRatio(3);
    atThree.fill(Qt::white);
    canvas.render(&atThree);
    for (const QImage &drawn : {onScreen, atThree}) {
        const auto [worst, where] = worstDifference(drawn, filledOutlines(drawn));
        EXPECT_LE(worst, 1) << "at " << where.x() << ", " << where.y() << " at ratio "
                            << drawn.devicePixelRatio();
    }
}

// A rounded picture is cut once and kept: a new picture, or a new radius, is cut anew, never the old one
// shown again.
TEST_F(DrawingTest, ARoundedPictureFollowsItsPictureAndItsRadius)
{
    auto *avatar = ui::keyWindow().add<ui::ImageView>({20, 300, 35, 35});
    ui::keyWindow().makeVisible();
    const struct {
        QColor colour;
        double radius;
        bool cornerShows;
    } cases[] = {{Qt::red, 17.5, false}, {Qt::blue, 17.5, false}, {Qt::blue, 0, true}};
    for (const auto &[colour, radius, cornerShows] : cases) {
        QImage picture(70, 70, QImage::Format_RGB32);
        picture.fill(colour);
        avatar->setImage(picture);
        avatar->setCornerRadius(radius);
        const QImage shown = avatar->snapshot();
        const double ratio = shown.devicePixelRatio();
        EXPECT_EQ(shown.pixelColor(int(17 * ratio), int(17 * ratio)), colour);
        EXPECT_EQ(shown.pixelColor(int(2 * ratio), int(17 * ratio)), colour);
        EXPECT_EQ(shown.pixelColor(1, 1) == colour, cornerShows) << radius;
    }
    avatar->removeFromSuperview();
}

// Views that show one picture rounded alike draw it from one copy; each still shows its own picture at
// its own size, radius and mode, as a view that shows a copy of it, which it cannot share, does.
TEST_F(DrawingTest, RoundedPicturesShownAlikeShowEachItsOwn)
{
    const auto filled = [](const QColor &colour) {
        QImage picture(70, 70, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    };
    const QImage red = filled(Qt::red);
    const QImage blue = filled(Qt::blue);
    QImage wide(140, 70, QImage::Format_RGB32);
    wide.fill(Qt::green);
    QPainter(&wide).fillRect(70, 0, 70, 70, Qt::yellow);
    using Mode = ImageView::ContentMode;
    const struct {
        QImage picture;
        double side;
        double radius;
        std::optional<Mode> mode;
    } cases[] = {
        // Those with a mode come last: a reused view keeps the mode it was given.
        {red, 35, 17.5, {}},
        {blue, 35, 17.5, {}},
        {red, 35, 17.5, {}},
        {red, 40, 17.5, {}},
        {red, 35, 4, {}},
        {blue, 35, 17.5, {}},
        {wide, 35, 6, Mode::AspectFit},
        {wide, 35, 6, Mode::AspectFill},
        {wide, 35, 6, Mode::Fill},
        {wide, 35, 6, Mode::AspectFit},
    };
    const auto place = [](ImageView &view, const auto &each, const QImage &picture) {
        view.setSize({each.side, each.side});
        view.setImage(picture);
        if (each.mode)
            view.setContentMode(*each.mode);
        view.setCornerRadius(each.radius);
    };
    auto *reused = keyWindow().add<ImageView>({20, 300, 35, 35});
    for (const auto &each : cases) {
        ImageView alone;
        alone.setFrame({0, 0, each.side, each.side});
        place(alone, each, each.picture.copy());
        const QImage expected = alone.snapshot();
        for (ImageView *view : {reused, keyWindow().add<ImageView>({80, 300, 35, 35})}) {
            place(*view, each, each.picture);
            EXPECT_EQ(view->snapshot(), expected) << each.side << " " << each.radius;
            if (view != reused)
                view->removeFromSuperview();
        }
        const double ratio = expected.devicePixelRatio();
        EXPECT_EQ(expected.pixelColor(0, 0).alpha(), 0) << "a corner is cut";
        if (each.picture == red || each.picture == blue) {
            EXPECT_EQ(expected.pixelColor(int(each.side / 2 * ratio), int(each.side / 2 * ratio)),
                      each.picture.pixelColor(0, 0));
            // Five points in along the top edge: within the corner of the larger radius only.
            EXPECT_EQ(expected.pixelColor(int(5.5 * ratio), int(1.5 * ratio)).alpha(),
                      each.radius < 5 ? 255 : 0);
        }
    }
    reused->removeFromSuperview();
}

// A view that clips its subviews draws through a picture of itself only while its corners cut some: a
// rounded avatar with none is rounded by its own drawing, at no such cost, and looks the same.
TEST_F(DrawingTest, AViewClipsThroughAnEffectOnlyWhileItsCornersCutSubviews)
{
    auto *card = keyWindow().add<View>({20, 20, 60, 60}, Qt::blue);
    card->setCornerRadius(12, true);
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    auto *inside = card->add<View>({0, 0, 60, 60}, Qt::red);
    EXPECT_NE(card->graphicsEffect(), nullptr);

    auto *avatar = keyWindow().add<ImageView>({120, 20, 40, 40});
    avatar->setBackgroundColor(theme::line);
    avatar->setCornerRadius(20, true);
    QImage picture(80, 80, QImage::Format_RGB32);
    picture.fill(Qt::green);
    avatar->setImage(picture);
    EXPECT_EQ(avatar->graphicsEffect(), nullptr);

    const QImage shown = shot();
    const auto at = [&](double x, double y) {
        return shown.pixelColor(QPointF(x, y).toPoint() * pixelRatio());
    };
    EXPECT_EQ(at(50, 50), QColor(Qt::red));
    EXPECT_EQ(at(21, 21), QColor(Qt::white)) << "the subview's corner is cut";
    EXPECT_EQ(at(140, 40), QColor(Qt::green));
    EXPECT_EQ(at(121, 21), QColor(Qt::white)) << "the avatar's corner is cut";

    delete inside;
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    card->removeFromSuperview();
    avatar->removeFromSuperview();
}

// A rounded view laid out before it has a superview, as a control builds itself, cuts what its subviews
// came to reach there; and any widget that is none of the kit's views is taken to reach its corners.
TEST_F(DrawingTest, AViewBuiltBeforeItsSuperviewCutsWhatItsSubviewsReach)
{
    auto built = std::make_unique<View>(Qt::blue);
    built->setFrame({20, 20, 60, 60});
    built->setCornerRadius(12, true);
    View *segment = built->add<View>({}, Qt::red);
    EXPECT_EQ(built->graphicsEffect(), nullptr);
    segment->setFrame({0, 0, 30, 60});
    EXPECT_NE(built->graphicsEffect(), nullptr);
    View *card = keyWindow().add(std::move(built));
    EXPECT_EQ(surface().pixelColor((QPointF(21, 21) * pixelRatio()).toPoint()), QColor(Qt::white));
    segment->setFrame({15, 15, 30, 30});
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    auto *foreign = new QWidget(card);
    foreign->setGeometry(25, 25, 10, 10);
    foreign->hide();
    card->setFrame({20, 20, 61, 60});
    EXPECT_NE(card->graphicsEffect(), nullptr);
    delete foreign;
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    auto *bare = card->add<View>({0, 0, 61, 60});
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    new QWidget(bare);
    EXPECT_NE(card->graphicsEffect(), nullptr) << "a widget inside a bare view";
    card->removeFromSuperview();
}

// A shadow darkens the view's surroundings as eight nested faint shapes laid one over another would, on
// the window's surface, in a picture of the window, and under a rounded card that draws it.
TEST_F(DrawingTest, AShadowDarkensTheSurroundingsAsItsNestedShapesWould)
{
    const QColor shade = rgb(0x000000, 0.35);
    const QPointF offset(2, 4);
    const double blur = 5;
    const double ratio = pixelRatio();
    // The shapes, drawn one over another as the shadow's look is defined, and the view over them.
    const auto expected = [&](const QRectF &frame, double radius) {
        QImage image((QSizeF(keyWindow().size()) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor layer = shade;
        layer.setAlphaF(shade.alphaF() / 8);
        painter.setBrush(layer);
        for (int each = 0; each < 8; ++each) {
            const double spread = blur * (1 - 2 * (each + 0.5) / 8);
            const double round = std::max(0.0, radius + spread);
            painter.drawRoundedRect(frame.translated(offset) + (QMarginsF() + spread), round, round);
        }
        painter.setBrush(Qt::red);
        painter.drawRoundedRect(frame, radius, radius);
        return image;
    };
    // Across the shadow below and right of the view, from inside the view to beyond the blur.
    const auto compare = [&](const QImage &shown, const QImage &wanted, const QRectF &frame,
                             const char *what) {
        int darkened = 0;
        int worst = 0;
        for (double y = frame.bottom() - 4; y < frame.bottom() + offset.y() + blur + 3; y += 0.5)
            for (double x = frame.left() + 10; x < frame.right() + offset.x() + blur + 3; x += 0.5) {
                const QPoint at = (QPointF(x, y) * ratio).toPoint();
                const QRgb a = shown.pixel(at);
                const QRgb b = wanted.pixel(at);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
                darkened += qBlue(a) < 250 && qRed(a) < 250;
            }
        EXPECT_LE(worst, 3) << what;
        EXPECT_GT(darkened, 20) << what;
    };

    const QRectF frame(40, 40, 60, 90);
    auto *cover = keyWindow().add<View>(frame, Qt::red);
    cover->setShadow(shade, offset, blur);
    const QImage wanted = expected(frame, 0);
    compare(surface(), wanted, frame, "on the surface");
    compare(shot(), wanted, frame, "in a picture");
    cover->setCornerRadius(6);
    compare(surface(), expected(frame, 6), frame, "rounded");
    cover->removeFromSuperview();

    // Inside a card that rounds its corners: with nothing there to cut the card needs no effect; with a
    // subview there it is drawn as a picture, the effect inside it too.
    auto *card = keyWindow().add<View>({20, 20, 200, 200}, theme::white);
    card->setCornerRadius(8, true);
    auto *inner = card->add<View>(frame.translated(-20, -20), Qt::red);
    inner->setShadow(shade, offset, blur);
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    compare(surface(), wanted, frame, "under a card");
    compare(shot(), wanted, frame, "under a card, in a picture");
    card->add<View>({190, 0, 10, 10}, theme::white);
    ASSERT_NE(card->graphicsEffect(), nullptr);
    compare(surface(), wanted, frame, "under a card that cuts");
    compare(shot(), wanted, frame, "under a card that cuts, in a picture");
    card->removeFromSuperview();
}

// A rounded view that clips its subviews cuts them at its corners, on the window's surface as in a
// picture of it; where none of them reaches a corner, it is drawn with them where it stands, and they
// show in their places.
TEST_F(DrawingTest, ARoundedViewCutsWhatReachesItsCornersAndShowsItsSubviewsInPlace)
{
    // Tells whether it was last painted onto the window's surface or into a picture.
    class Telling : public View
    {
    public:
        using View::View;
        bool onSurface = false;

    protected:
        void paintEvent(QPaintEvent *event) override
        {
            View::paintEvent(event);
            const QPainter painter(this);
            onSurface = painter.paintEngine()->paintDevice() == window()->backingStore()->paintDevice();
        }
    };
    auto *card = keyWindow().add<View>({20, 20, 100, 100}, Qt::blue);
    card->setCornerRadius(12, true);
    // A bare view over the whole card draws nothing of its own; what it holds stays clear of the corners.
    auto *cover = card->add<View>({0, 0, 100, 100});
    auto *middle = cover->add<Telling>({30, 30, 40, 40}, Qt::red);
    card->add<View>({40, 0, 20, 10}, Qt::green);
    EXPECT_EQ(card->graphicsEffect(), nullptr) << "no picture while nothing reaches a corner";
    const auto at = [](const QImage &image, double x, double y) {
        return image.pixelColor((QPointF(x, y) * pixelRatio()).toPoint());
    };
    const QImage inPlace = surface();
    EXPECT_TRUE(middle->onSurface) << "drawn in place";
    for (const QImage &image : {inPlace, shot()}) {
        EXPECT_EQ(at(image, 21, 21), QColor(Qt::white)) << "the card's own corner is round";
        EXPECT_EQ(at(image, 70, 70), QColor(Qt::red)) << "a subview's subview in its place";
        EXPECT_EQ(at(image, 49, 71), QColor(Qt::blue));
        EXPECT_EQ(at(image, 70, 25), QColor(Qt::green)) << "a subview in its place";
    }

    // A subview that reaches a corner is cut there, and so is one that reaches it inside a bare view, and
    // one whose shadow does.
    auto *corner = card->add<View>({0, 80, 20, 20}, Qt::red);
    EXPECT_NE(card->graphicsEffect(), nullptr);
    const QImage cut = surface();
    EXPECT_FALSE(middle->onSurface) << "drawn as a picture, to be cut";
    for (const QImage &image : {cut, shot()}) {
        EXPECT_EQ(at(image, 21, 119), QColor(Qt::white)) << "cut";
        EXPECT_EQ(at(image, 30, 110), QColor(Qt::red));
    }
    corner->setHidden(true);
    EXPECT_EQ(card->graphicsEffect(), nullptr) << "what is hidden is not cut";
    middle->setFrame({60, 60, 40, 40});
    EXPECT_NE(card->graphicsEffect(), nullptr);
    for (const QImage &image : {surface(), shot()}) {
        EXPECT_EQ(at(image, 119, 119), QColor(Qt::white)) << "cut inside a bare view";
        EXPECT_EQ(at(image, 110, 110), QColor(Qt::red));
        EXPECT_EQ(at(image, 21, 119), QColor(Qt::white)) << "a hidden subview shows nothing";
    }
    middle->setFrame({30, 30, 40, 40});
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    cover->setBackgroundColor(Qt::yellow);
    EXPECT_NE(card->graphicsEffect(), nullptr) << "a bare view that draws its background";
    EXPECT_EQ(at(surface(), 21, 21), QColor(Qt::white));
    cover->setBackgroundColor(theme::clear);
    auto *casting = card->add<View>({14, 14, 30, 30}, Qt::red);
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    casting->setShadow(theme::black, {-10, -10}, 4);
    EXPECT_NE(card->graphicsEffect(), nullptr);
    for (const QImage &image : {surface(), shot()}) {
        EXPECT_EQ(at(image, 22, 22), QColor(Qt::white)) << "a shadow cut at the corner";
        EXPECT_LT(at(image, 26, 26).blue(), 200) << "the shadow inside the corner's round";
    }
    card->removeFromSuperview();
}

// The background is left out under a picture only where the picture hides all of it: an opaque one that
// covers the view to its last pixel, not one with clear pixels nor one that leaves a margin.
TEST_F(DrawingTest, APicturesBackgroundShowsWhereverThePictureLetsItThrough)
{
    const auto picture = [](QSize size, bool clearColumn) {
        QImage image(size, clearColumn ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        image.fill(Qt::green);
        for (int y = 0; clearColumn && y < size.height(); ++y)
            for (int x = 0; x < size.width() / 4; ++x)
                image.setPixel(x, y, 0);
        return image;
    };
    const struct {
        QImage image;
        ImageView::ContentMode mode;
        QPointF probe; // In points within the view; 40 by 40.
        QColor expected;
    } cases[] = {
        {picture({100, 60}, false), ImageView::ContentMode::AspectFill, {0.2, 0.2}, Qt::green},
        {picture({100, 60}, false), ImageView::ContentMode::AspectFill, {39.8, 39.8}, Qt::green},
        {picture({80, 80}, false), ImageView::ContentMode::Fill, {39.8, 0.2}, Qt::green},
        {picture({80, 80}, true), ImageView::ContentMode::Fill, {2, 20}, Qt::red},
        {picture({80, 40}, false), ImageView::ContentMode::AspectFit, {20, 2}, Qt::red},
    };
    for (const auto &[image, mode, probe, expected] : cases) {
        auto *view = keyWindow().add<ImageView>({30, 30, 40, 40});
        view->setBackgroundColor(Qt::red);
        view->setContentMode(mode);
        view->setImage(image);
        const QPointF at = (probe + QPointF(30, 30)) * pixelRatio();
        EXPECT_EQ(shot().pixelColor(int(at.x()), int(at.y())), expected)
            << int(mode) << " at " << probe.x() << "," << probe.y();
        view->removeFromSuperview();
    }

    // A frame of a fraction of a point: the widget's last column of pixels is its picture's or its
    // background's, never what was there before.
    for (const double width : {40.4, 40.5, 40.6}) {
        auto *view = keyWindow().add<ImageView>({100, 100, width, 40});
        view->setBackgroundColor(Qt::red);
        view->setContentMode(ImageView::ContentMode::Fill);
        view->setImage(picture({80, 80}, false));
        const int last = int((100 + view->rect().width()) * pixelRatio()) - 1;
        const QColor shown = shot().pixelColor(last, int(120 * pixelRatio()));
        EXPECT_TRUE(shown == QColor(Qt::red) || shown == QColor(Qt::green))
            << width << " in " << view->rect().width() << ": " << shown.name().toStdString();
        view->removeFromSuperview();
    }
}

// Nothing is painted behind a picture that hides all of its view; behind a picture with clear pixels, a
// rounded one or one that leaves a margin the views are.
TEST_F(DrawingTest, NothingIsPaintedUnderAPictureThatHidesItsView)
{
    class Behind : public View
    {
    public:
        using View::View;
        QRegion painted;

    protected:
        void paintEvent(QPaintEvent *event) override
        {
            painted |= event->region();
            View::paintEvent(event);
        }
    };
    QImage opaque(160, 80, QImage::Format_RGB32);
    opaque.fill(Qt::green);
    QImage clear(160, 80, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::green);
    QPainter(&clear).fillRect(0, 0, 20, 80, Qt::transparent);
    const struct {
        const char *what;
        QImage picture;
        double radius;
        ImageView::ContentMode mode;
        bool paintedBehind;
    } cases[] = {
        {"opaque", opaque, 0, ImageView::ContentMode::Fill, false},
        {"clear pixels", clear, 0, ImageView::ContentMode::Fill, true},
        {"rounded", opaque, 8, ImageView::ContentMode::Fill, true},
        {"a margin", opaque.scaled(160, 20), 0, ImageView::ContentMode::AspectFit, true},
    };
    for (const auto &[what, picture, radius, mode, paintedBehind] : cases) {
        auto *behind = keyWindow().add<Behind>({20, 20, 120, 80}, Qt::black);
        auto *poster = behind->add<ImageView>({10, 10, 100, 60});
        poster->setContentMode(mode);
        poster->setImage(picture);
        poster->setCornerRadius(radius);
        behind->painted = {};
        const QImage shown = shot();
        EXPECT_EQ(behind->painted.contains(QPoint(60, 40)), paintedBehind) << what;
        EXPECT_TRUE(behind->painted.contains(QPoint(5, 5))) << what;
        EXPECT_EQ(shown.pixelColor((QPointF(80, 60) * pixelRatio()).toPoint()), QColor(Qt::green)) << what;
        behind->removeFromSuperview();
    }

    // Each change that may uncover it asks again: its content mode, its size, and an animation of its
    // size, which stretches it until the animation ends.
    auto *behind = keyWindow().add<Behind>({20, 20, 120, 80}, Qt::black);
    auto *poster = behind->add<ImageView>({10, 10, 100, 60});
    poster->setImage(opaque);
    const auto paintedBehind = [&] {
        behind->painted = {};
        shot();
        return behind->painted.contains(QPoint(60, 40));
    };
    poster->setContentMode(ImageView::ContentMode::AspectFit);
    EXPECT_TRUE(paintedBehind()) << "a margin";
    poster->setHeight(50);
    EXPECT_FALSE(paintedBehind()) << "no margin at the picture's own proportions";
    poster->setContentMode(ImageView::ContentMode::Fill);
    animate(0.3, [&] { poster->setHeight(60); });
    EXPECT_TRUE(paintedBehind()) << "stretched";
    advance(0.5);
    EXPECT_FALSE(paintedBehind()) << "the animation has ended";
    behind->removeFromSuperview();
}

TEST_F(DrawingTest, ABlurSoftensEdgesAndKeepsFlatColoursAndTheSize)
{
    QImage halves(QSize(120, 40) * pixelRatio(), QImage::Format_ARGB32_Premultiplied);
    halves.setDevicePixelRatio(pixelRatio());
    halves.fill(Qt::red);
    QPainter(&halves).fillRect(QRectF(60, 0, 60, 40), Qt::blue);

    const QImage soft = blurred(halves, 6);
    ASSERT_EQ(soft.size(), halves.size());
    EXPECT_EQ(soft.devicePixelRatio(), halves.devicePixelRatio());
    const auto at = [&](double x) { return soft.pixelColor((QPointF(x, 20) * pixelRatio()).toPoint()); };
    EXPECT_EQ(at(5), QColor(Qt::red));
    EXPECT_EQ(at(115), QColor(Qt::blue));
    const QColor seam = at(60);
    EXPECT_EQ(seam.alpha(), 255);
    EXPECT_GT(seam.red(), 60);
    EXPECT_GT(seam.blue(), 60);
    EXPECT_GT(at(56).red(), at(60).red());
    EXPECT_EQ(blurred(halves, 0), halves);
}

} // namespace

// The pictures of the window's first paint are noted, and the next start draws the noted ones ahead: the
// very pictures that the main thread draws, each at the size it was noted at. What a damaged note names is
// passed over, and the notes then become those of the new first paint.
TEST_F(DrawingTest, TheFirstPaintsPicturesAreNotedForTheNextStartToDrawAhead)
{
    const QString notes = scratchPath("startPictures.txt");
    const auto noted = [&] {
        QFile file(notes);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QSize pixels = (QSizeF(26, 26) * pixelRatio()).toSize();
    const QByteArray line = QByteArray::number(pixels.width()) + ' ' + QByteArray::number(pixels.height()) +
                            " dock_book_selected\n";

    drawStartPicturesAhead(notes);
    keyWindow().add<ImageView>({20, 20, 26, 26})->setImage("dock_book_selected");
    ASSERT_TRUE(eventually([&] {
        advance(0);
        return QFile::exists(notes);
    }));
    EXPECT_TRUE(noted().contains(line)) << noted().toStdString();

    restart();
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the last line is drawn ahead: the logo has words, which are left to the main thread.
    file.write(
        "26 x planRenew\n0 15 planRenew\n99999 15 planRenew\n15 15\n26 26 no_such_picture\n80 22 logoPic\n" +
        line);
    file.close();
    drawStartPicturesAhead(notes);
    EXPECT_TRUE(unknownImageNames().isEmpty()) << "a stale note is no fault of the tables";
    EXPECT_EQ(shared<ImageLibrary>().drawingAhead(), 1);
    const QImage ahead = image("dock_book_selected").toImage();
    EXPECT_EQ(shared<ImageLibrary>().drawingAhead(), 0) << "taken by the size it was noted at";
    EXPECT_EQ(ahead, ImageLibrary().pixmap("dock_book_selected", {26, 26}).toImage());
    keyWindow().makeVisible();
    keyWindow().add<ImageView>({20, 20, 15, 15})->setImage("planRenew");
    ASSERT_TRUE(eventually([&] {
        advance(0);
        return !noted().contains("no_such_picture");
    }));
    EXPECT_TRUE(noted().contains(" planRenew\n"));
    EXPECT_TRUE(noted().startsWith(line)) << "in the order drawn";
}
