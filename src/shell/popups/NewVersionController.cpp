/*
 * Fades in a dimmed background and lays the update card over it, filled from the soft_update()
 * configuration. The confirm button and a tap on the screen both go to openStore(), which leaves
 * the card up; the close mark is what dismisses it.
 */
#include "shell/popups/NewVersionController.h"

#include "navigation/AppState.h"
#include "platform/system/Addresses.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "services/config/ConfigModel.h"

namespace {

constexpr double cardWidth = 272;
constexpr double cardHeight = 320;
constexpr QColor confirmGreen = ui::rgb(0x00CD79);

} // namespace

NewVersionController::NewVersionController()
{
    setNavigationBarHidden(true);
}

void NewVersionController::viewDidLoad()
{
    // Starts clear so that the animation has something to fade from; the card itself is there at
    // once.
    setBackgroundColor(theme::clear);
    ui::animate(ui::Timing(0.25, ui::Timing::Curve::EaseIn),
                [this] { setBackgroundColor(ui::rgb(0x000000, 0.6)); });
    onTap({this, [this](QPointF) { openStore(); }});

    const Value update = ConfigModel::shareInstance().soft_update();
    // The card is centred, and its children are placed in its own coordinates, so their numbers
    // hold for any screen size.
    auto *card = add<ui::ImageView>(
        {(width() - cardWidth) / 2, (height() - cardHeight) / 2, cardWidth, cardHeight}, "common_newVersion");
    card->setContentMode(ui::ImageView::ContentMode::Fill);
    card->setCornerRadius(5, true);
    card->setTouches(Touches::Passes);

    auto *close = card->add<ui::Button>({cardWidth - 30, 40, 30, 30}, "common_newVersion_close");
    close->setAccessibleName("关闭");
    close->onTap({this, [this] { dismiss(); }});

    card->add<ui::Label>({(cardWidth - 216) / 2, 120, 216, 20}, "新版本更新", ui::font(17), theme::darkText,
                         Qt::AlignCenter);
    card->add<ui::Label>({(cardWidth - 216) / 2, 165, 216, 20},
                         QString("Tavro%1，更多惊喜等你来发现哦").arg(update["ios_latest"].text()),
                         ui::font(13), theme::lightText, Qt::AlignCenter);

    // The update text scrolls within its box when it is longer.
    auto *box = card->add<ui::ScrollView>({(cardWidth - 224) / 2, 195, 224, 60});
    // Starts at the size of the box; the height is corrected below, once the text can be measured.
    auto *text = box->content()->add<ui::Label>({0, 0, 224, 60}, update["update_text"].text(), ui::font(15),
                                                theme::darkText);
    text->setNumberOfLines(0);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Never lower than the box: a text 40 high keeps 60 and has nothing to scroll, while one 95
    // high makes the content 95 and scrolls by 35. The content size reads the label's height, so
    // it is set last.
    text->setHeight(std::max(60.0, text->sizeThatFits(224).height()));
    box->setContentSize({224, text->height()});

    auto *confirm = card->add<ui::Button>({(cardWidth - 256) / 2, cardHeight - 20 - 40, 256, 40}, "确定",
                                          ui::font(15), theme::white);
    confirm->setBackgroundColor(confirmGreen);
    confirm->setCornerRadius(3);
    confirm->onTap({this, &NewVersionController::openStore});
}

void NewVersionController::openStore()
{
    // The store's address comes from outside: only a web page opens, never a file.
    const QUrl address(shared<AppState>().appStoreUrl);
    // Any other address is dropped without a message, and the card stays as it is.
    if (addresses::isHttp(address))
        UrlOpener::open(address);
}
