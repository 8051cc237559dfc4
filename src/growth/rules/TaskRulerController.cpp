/*
 * Shows one growth task as a table: a progress row, a row with a button, then sections of texts
 * from the server. viewDidLoad builds the two fixed rows, gives the table its callbacks and
 * requests the rules; showRules stores the reply, drops the views made from earlier data and
 * reloads. The callbacks read the members on each call, so these must be up to date before the
 * reload. The reply also sets the destination that gotoAction acts on.
 */
#include "growth/rules/TaskRulerController.h"

#include "foundation/Notifications.h"
#include "growth/GrowthRules.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

namespace {

const QColor grey102 = ui::rgb(0x666666);

QStringList textsOf(const Value &list)
{
    QStringList texts;
    for (const Value &each : list.list())
        texts << each.text();
    return texts;
}

// A null value counts as "0", which also covers the time before the reply, when m_data is still
// empty.
QString countOf(const Value &value)
{
    return value.isNull() ? QString("0") : value.text();
}

} // namespace

TaskRulerController::TaskRulerController(const route::TaskRuler &route)
    : m_requestType(route.requestType), m_name(route.name)
{
    setTitle("任务说明");
    // Only request types for which growth names an event are counted.
    if (const QString event = growth::rulerEvent(m_requestType); !event.isEmpty())
        Analytics::event(event);
}

double TaskRulerController::heightWithString(const QString &text, const QFont &font)
{
    return ui::textSize(text, font, ui::screenWidth - 28).height();
}

// The 43 is the label's left inset of 29 plus 14 at the right, and 40 is the room above and below
// the text. ruleCell uses the same width for its label; change both together or long rules will be
// cut or leave gaps.
double TaskRulerController::cellheightWithString(const QString &text, const QFont &font)
{
    return ui::textSize(text, font, ui::screenWidth - 43).height() + 40;
}

void TaskRulerController::viewDidLoad()
{
    const double W = ui::screenWidth;
    setBackgroundColor(theme::background);
    m_table = add<ui::TableView>(bounds());
    m_table->setPinsHeaders(false);
    m_table->setSeparator(theme::line);

    // The two fixed rows are made once and stay out of m_made, so showRules can clear that map
    // without removing them.
    m_progressRow = m_table->content()->add<ui::View>({0, 0, W, 55}, theme::white);
    m_progress = m_progressRow->add<ui::Label>({14, 15, W - 78, 25});
    m_count =
        m_progressRow->add<ui::Label>({W - 64, 20, 50, 15}, QString(), ui::font(13), grey102, Qt::AlignRight);
    m_gotoRow = m_table->content()->add<ui::View>({0, 0, W, 55}, theme::white);
    m_gotoRow->add<ui::Label>({14, 20, 60, 15}, "进行任务", ui::font(14), grey102);
    const QString title = growth::rulerButtonTitle(m_requestType);
    // The button grows with its title and keeps its right edge 14 from the screen's edge.
    const double buttonWidth = ui::textSize(title, ui::font(13)).width() + 50;
    m_goto = m_gotoRow->add<ui::Button>({W - 14 - buttonWidth, 12.5, buttonWidth, 30}, title, ui::font(13),
                                        theme::white);
    m_goto->setBackgroundColor(theme::green);
    m_goto->setCornerRadius(3);
    m_goto->onTap({this, [this](QPointF) { gotoAction(); }});
    // Fills the labels at once with counts of "0", so the row is not blank while the request runs.
    fillProgress();

    // Section 0 is the progress, 1 the button, 2 the rules, 3 the times and 4 the sign-in steps.
    // The first two have a single row of 55 each; the others take their rows from rowsOf.
    m_table->setSource({.owner = this,
                        .sections = [this] { return sectionCount(); },
                        .rows = [this](int section) { return section < 2 ? 1 : int(rowsOf(section).size()); },
                        .height =
                            [this](ui::IndexPath at) {
                                if (at.section < 2)
                                    return 55.0;
                                return cellheightWithString(rowsOf(at.section).value(at.row), ui::font(14));
                            },
                        .cell = [this](ui::IndexPath at) -> ui::View * {
                            if (at.section == 0)
                                return m_progressRow;
                            if (at.section == 1)
                                return m_gotoRow;
                            // Section and row together form the key, such as "cell 2 0", so each
                            // rule keeps its own view.
                            return kept(QString("cell %1 %2").arg(at.section).arg(at.row),
                                        [this, at] { return ruleCell(rowsOf(at.section).value(at.row)); });
                        },
                        .headerHeight = [](int section) { return section < 2 ? 10.0 : 50.0; },
                        .header =
                            [this](int section) {
                                return kept(QString("header %1").arg(section),
                                            [this, section] { return sectionHeader(section); });
                            },
                        .footerHeight =
                            [this](int section) {
                                return showsTipUnder(section)
                                           ? heightWithString(m_data["tip"].text(), ui::font(12)) + 20
                                           : 0.0;
                            },
                        .footer =
                            [this](int section) {
                                return showsTipUnder(section) ? kept(QString("footer %1").arg(section),
                                                                     [this] { return tipFooter(); })
                                                              : nullptr;
                            }});
    loadData();
}

int TaskRulerController::sectionCount() const
{
    return growth::rulerSectionCount(m_times.has_value(), m_sign.has_value());
}

// A list that the reply did not bring reads as empty, as does any section outside 2 to 4.
QStringList TaskRulerController::rowsOf(int section) const
{
    if (section == 2)
        return m_rules;
    if (section == 3)
        return m_times.value_or(QStringList());
    if (section == 4)
        return m_sign.value_or(QStringList());
    return {};
}

bool TaskRulerController::showsTipUnder(int section) const
{
    if (m_data["tip"].text().isEmpty() || section >= sectionCount())
        return false;
    // The tip goes under the times for check types and under the rules for the others. The test
    // above drops it when that section is not in the table.
    return section == (growth::isCheckType(m_requestType) ? 3 : 2);
}

void TaskRulerController::loadData()
{
    NetWorkTools::postRequest("user/rule", {{"type", m_requestType}},
                              {this, [this](const Value &reply) { showRules(reply["data"]); }});
}

void TaskRulerController::showRules(const Value &data)
{
    // Stored first, because fillProgress and the tip's callbacks read m_data rather than the
    // argument.
    m_data = data;
    m_rules = textsOf(data["rule"]);
    // Without the key the optional keeps its state, unset at first. An empty list still sets it,
    // and sectionCount looks only at whether it is set.
    if (data.has("time"))
        m_times = textsOf(data["time"]);
    if (data.has("sign"))
        m_sign = textsOf(data["sign"]);
    if (growth::isCheckType(m_requestType)) {
        const double W = ui::screenWidth;
        auto footer = std::make_unique<ui::View>(theme::white);
        footer->setFrame({0, 0, W, 135});
        const QSizeF picture = ui::imageSize("mine_signin");
        auto *image = footer->add<ui::ImageView>({{}, picture}, "mine_signin");
        // Half of the footer's height of 135, which centres the picture.
        image->setCenter({W / 2, 67.5});
        m_table->setTableFooterView(std::move(footer));
    }
    fillProgress();
    // Views made from the earlier data must go before the reload: kept would otherwise return a
    // cell with the old text for the same key. A QPointer whose view is already destroyed reads as
    // null and is skipped.
    for (const QPointer<ui::View> &view : std::as_const(m_made))
        if (view)
            view->removeFromSuperview();
    m_made.clear();
    m_table->reloadData();
    // Until this is set m_type is 0, so the button leads to the first destination.
    m_type = growth::rulerDestination(data["redirect"].text(), m_type);
}

void TaskRulerController::fillProgress()
{
    const QString count = countOf(m_data["cnum"]);
    m_progress->setText(
        growth::rulerProgressText(growth::rulerProgressLine(m_requestType, count, m_name), count));
    // These two types hide the "count/sum" label; its text is still set, but the progress line
    // alone tells how far the task is.
    const bool showsCount = m_requestType != "note_add" && m_requestType != "continu_check";
    m_count->setHidden(!showsCount);
    m_count->setText(count + "/" + countOf(m_data["sum"]));
}

ui::View *TaskRulerController::ruleCell(const QString &text)
{
    const double W = ui::screenWidth;
    // The same formula as the table's height callback, so the cell fills its row exactly.
    const double height = cellheightWithString(text, ui::font(14));
    auto *cell = m_table->content()->add<ui::View>({0, 0, W, height}, theme::white);
    auto *label = cell->add<ui::Label>({29, 0, W - 43, height}, text, ui::font(14), ui::rgb(0x333333));
    label->setNumberOfLines(0);
    auto *dot = cell->add<ui::View>({14, 25, 5, 5}, theme::green);
    dot->setCornerRadius(2.5);
    return cell;
}

ui::View *TaskRulerController::sectionHeader(int section)
{
    // Indexed by section number; the two empty entries only keep the others in step. A new section
    // needs an entry here and a wider range in the test below.
    static const char *const titles[] = {"", "", "经验规则", "时间", "如何打卡签到"};
    if (section < 2 || section > 4)
        return nullptr;
    auto *header = m_table->content()->add<ui::View>({0, 0, ui::screenWidth, 50});
    header->add<ui::Label>({14, 25, ui::screenWidth - 28, 25}, titles[section], ui::font(13), grey102);
    return header;
}

ui::View *TaskRulerController::tipFooter()
{
    const QString tip = m_data["tip"].text();
    const double height = heightWithString(tip, ui::font(12));
    // The extra 20 is 10 above and 10 below the text, and must agree with the table's
    // footerHeight.
    auto *footer = m_table->content()->add<ui::View>({0, 0, ui::screenWidth, height + 20});
    auto *label =
        footer->add<ui::Label>({14, 10, ui::screenWidth - 28, height}, tip, ui::font(12), ui::rgb(0x999999));
    label->setNumberOfLines(0);
    return footer;
}

// Returns the view held for the place, or makes and holds one if there is none or it has been
// destroyed. `view` refers into the hash, so `make` must not insert into m_made, which could move
// the entry. A null result, as for the headers of sections 0 and 1, is not remembered as an
// answer, and `make` runs again next time.
ui::View *TaskRulerController::kept(const QString &place, const std::function<ui::View *()> &make)
{
    QPointer<ui::View> &view = m_made[place];
    if (!view)
        view = make();
    return view;
}

void TaskRulerController::gotoAction()
{
    // Destination 0 posts only the tab bar notice with "0"; any other value posts it with "2" and
    // then ExchangeNote.
    if (m_type == 0) {
        NotificationCenter::post(notice::EventRootTabBar, {.object = "0"});
        return;
    }
    NotificationCenter::post(notice::EventRootTabBar, {.object = "2"});
    NotificationCenter::post(notice::ExchangeNote);
}
