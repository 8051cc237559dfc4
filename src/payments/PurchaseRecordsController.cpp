/*
 * Lists orders in a table that reads straight from m_records, with one section for each record.
 * The pager decides which page is wanted and calls loadPage(); the reply goes through showPage(),
 * which turns it into records and hands them back to the pager together with m_records. A top-up
 * credited while the screen is open starts the list again.
 */
#include "payments/PurchaseRecordsController.h"

#include "foundation/text/Money.h"
#include "foundation/widgets/Messages.h"
#include "payments/PaymentRequests.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace {

// Cells are reused through dequeue(), so show() has to set everything that differs between
// records, or a cell would keep traces of the last one.
class RecordCell : public ui::View
{
public:
    RecordCell() : ui::View(theme::white)
    {
        m_name = add<ui::Label>({15, 14, 240, 22}, QString(), ui::boldFont(16));
        m_money =
            add<ui::Label>({250, 14, 110, 22}, QString(), ui::boldFont(16), theme::darkText, Qt::AlignRight);
        m_tag = add<ui::Label>({15, 40, 200, 18}, QString(), ui::font(12), theme::lightText);
        m_status = add<ui::Label>({250, 40, 110, 18}, QString(), ui::font(13), theme::green, Qt::AlignRight);
        m_number = add<ui::Label>({15, 62, 345, 18}, QString(), ui::font(12), theme::lightText);
        m_note =
            add<ui::Label>({15, 90, 345, 20}, "订单未完成支付，付款后自动生效", ui::font(12), theme::red);
    }

    RecordCell *show(const YuERecordModel &record)
    {
        m_name->setText(record.goods_name);
        m_money->setText(yuanText(record.money));
        m_tag->setText(record.goods_tag + "  " + record.create_time());
        const auto [status, colour] = PurchaseRecordsController::statusOf(record);
        m_status->setText(status);
        m_status->setTextColor(colour);
        m_number->setText("订单编号 " + record.trade_no);
        // Set both ways for each record: status "1" shows the unpaid note, and any other status
        // hides it again in a reused cell.
        m_note->setHidden(record.status != "1");
        return this;
    }

protected:
    // The constructor's left edges fit a width of 375: 375 - 15 - 110 = 250. Other widths need the
    // right-hand labels moved to keep the 15 margin.
    void layoutSubviews() override
    {
        m_money->setLeft(width() - 15 - m_money->width());
        m_status->setLeft(width() - 15 - m_status->width());
    }

private:
    ui::Label *m_name;
    ui::Label *m_money;
    ui::Label *m_tag;
    ui::Label *m_status;
    ui::Label *m_number;
    ui::Label *m_note;
};

} // namespace

PurchaseRecordsController::PurchaseRecordsController()
{
    setTitle("购买记录");
}

// Public and static, so that RecordCell can use it without a controller. The codes are compared as
// text, and one that is not listed, an empty one included, reads as still being processed.
std::pair<QString, QColor> PurchaseRecordsController::statusOf(const YuERecordModel &record)
{
    if (record.status == "1")
        return {"待支付", ui::rgb(0xFF6A3D)};
    if (record.status == "2")
        return {"已完成", theme::green};
    if (record.status == "500")
        return {"已取消", theme::lightText};
    return {"处理中", theme::lightText};
}

void PurchaseRecordsController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_table = add<ui::TableView>(bounds());
    // Every section has exactly one row, so at.section alone is the index into m_records. The
    // header has a height but no view, which leaves a plain gap above each record.
    m_table->setSource(
        {.owner = this,
         .sections = [this] { return int(m_records.size()); },
         .rows = [](int) { return 1; },
         .height = [this](ui::IndexPath at) { return m_records[at.section].cellHeight(); },
         .cell =
             [this](ui::IndexPath at) { return m_table->dequeue<RecordCell>()->show(m_records[at.section]); },
         .headerHeight = [this](int section) { return m_records[section].sectionHeaderHeight(); },
         .header = [](int) { return nullptr; }});
    m_pager.attach(m_table,
                   {.pullsToRefresh = true,
                    .fullPage = 20,
                    .endMark = PagerRules::EndMark::NoMoreData,
                    .emptyImage = "records_empty"},
                   {this, &PurchaseRecordsController::loadPage});
    // Only a credited top-up reloads the list; the other outcomes leave it as it is.
    payments::observeTopUps(this, [this](payments::TopUpOutcome outcome) {
        if (outcome == payments::TopUpOutcome::Credited)
            m_pager.refresh();
    });
    // Both ends of loadPage(), reply and failure, take this indicator down again.
    showActive();
    m_pager.refresh();
}

void PurchaseRecordsController::loadPage()
{
    payments::loadRecords(m_pager.page(), {&m_pager, [this](const Value &reply) { showPage(reply); }},
                          {&m_pager, [this](const RequestFailure &) {
                               hiddenActive();
                               m_pager.fail();
                               // The failure text appears only when there is nothing to show. If a
                               // later page fails, the records already loaded stay on screen.
                               if (m_records.isEmpty())
                                   showNullViewWithText("购买记录加载失败，请稍后再试");
                           }});
}

void PurchaseRecordsController::showPage(const Value &reply)
{
    hiddenActive();
    // An earlier failure may have left its text up, and it must not stay over a list that has now
    // loaded.
    hiddenNullText();
    QList<YuERecordModel> page;
    for (const Value &each : reply["data"].list())
        page.append(YuERecordModel::from(each));
    // The page is passed on even when it is empty, so that the pager hears of every reply.
    m_pager.accept(m_records, page);
}
