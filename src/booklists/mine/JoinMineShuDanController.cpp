/*
 * Lets the reader choose one of their lists for the book in the route. The page asks for the lists
 * of the logged-in user, splits them into two sections and shows them in a table, with the row
 * that creates a list as the header of the second section. A tap on a list posts the book to it;
 * on success the page closes and then tells the opener the list's type. m_sections feeds the table
 * and is empty until the first reply, so each change to it is followed by a reload.
 */
#include "booklists/mine/JoinMineShuDanController.h"

#include "booklists/mine/ShuDanCell.h"
#include "foundation/widgets/Messages.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

JoinMineShuDanController::JoinMineShuDanController(const route::JoinMineShuDan &route) : m_route(route)
{
    setTitle("加入我的书单");
}

QList<QList<ShuDanModel>> JoinMineShuDanController::sectionsOf(const QList<ShuDanModel> &lists)
{
    // Both sections exist even without lists, because the second one's header is the row for
    // creating a list.
    QList<QList<ShuDanModel>> sections(2);
    for (const ShuDanModel &list : lists) {
        if (list.type == "3")
            continue;
        // The order within a section is that of the reply. Types "1", "3", "0", "2" give "1", "2"
        // in the first section and "0" in the second.
        sections[list.type == "1" || list.type == "2" ? 0 : 1].append(list);
    }
    return sections;
}

void JoinMineShuDanController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setPinsHeaders(false);
    m_table->setSource({
        .owner = this,
        .sections = [this] { return int(m_sections.size()); },
        .rows = [this](int section) { return int(m_sections[section].size()); },
        .height = [](ui::IndexPath) { return 75.0; },
        .cell = [this](ui::IndexPath at) -> ui::View * {
            auto *cell = m_table->dequeue<ShuDanCell>()->setModel(m_sections[at.section][at.row]);
            // The last row of a section drops its own line, as the footer below draws one.
            cell->hiddenBottomLine(at.row + 1 == m_sections[at.section].size());
            return cell;
        },
        .headerHeight = [](int section) { return section == 1 ? 60.0 : 0.0; },
        .header = [this](int section) { return section == 1 ? createRow() : nullptr; },
        .footerHeight = [](int) { return 10.0; },
        .footer = [this](int) -> ui::View * {
            // A reused footer already has its line, so one is added only to a view without
            // subviews.
            auto *footer = m_table->dequeue<ui::View>();
            if (footer->subviews().isEmpty())
                footer->add({0, 0, ui::screenWidth, ui::hairline}, theme::line);
            return footer;
        },
        .select = [this](ui::IndexPath at) { join(m_sections[at.section][at.row]); },
    });
    NetWorkTools::postRequest("booklist/user", {{"ta_user_id", SaveInfo::getLoginID()}},
                              {this,
                               [this](const Value &reply) {
                                   m_sections = sectionsOf(
                                       record::list<ShuDanModel>(reply["data"]["created_book_list"]));
                                   m_table->reloadData();
                               }},
                              {this, &JoinMineShuDanController::showLoadFailure});
}

ui::View *JoinMineShuDanController::createRow()
{
    // The table can ask for the header again at each reload, and gets the same row back. The
    // guarded pointer turns null if the row is destroyed, and a new one is then built.
    if (m_createRow)
        return m_createRow;
    auto *row = m_table->content()->add({0, 0, width(), 60}, theme::white);
    row->setObjectName("shudan_create_row");
    row->add<ui::ImageView>({10, 10, 41, 41}, "createShuDanPic");
    row->add<ui::Label>({65, 0, width() - 65, 60}, "新建书单", ui::font(16), theme::lightText);
    row->add({0, 0, width(), ui::hairline}, theme::line);
    row->add({66, 59.5, width() - 66, ui::hairline}, theme::line);
    row->onTap({this, &JoinMineShuDanController::openCreator});
    m_createRow = row;
    return row;
}

void JoinMineShuDanController::openCreator()
{
    push(route::CreateShuDan{.onSave = {this, [this](const ShuDanModel &list, const QString &) {
                                            // Before the lists have arrived there are no sections.
                                            // Splitting an empty list gives the two empty ones
                                            // that the next line needs.
                                            if (m_sections.size() < 2)
                                                m_sections = sectionsOf({});
                                            // A new list goes to the top, right under the row that
                                            // created it.
                                            m_sections[1].prepend(list);
                                            m_table->reloadData();
                                        }}});
}

void JoinMineShuDanController::join(const ShuDanModel &list)
{
    hud::showBusy("添加中", this);
    // The type is copied because `list` may refer into m_sections, which can change before the
    // reply comes.
    const QString type = list.type;
    NetWorkTools::postRequest("booklist/add",
                              {{"wish_book_id", m_route.id}, {"book_list_id", list.shuDanID}, {"type", type}},
                              {this,
                               [this, type](const Value &) {
                                   hud::hideBusy(this);
                                   hud::show("加入成功");
                                   // The callback is copied before pop(), so that calling it
                                   // afterwards doesn't depend on this page or its route. On
                                   // failure the page stays open and the reader can choose again.
                                   const Callback<const QString &> onJoin = m_route.onJoin;
                                   pop();
                                   onJoin(type);
                               }},
                              {this, [this](const RequestFailure &) { hud::hideBusy(this); }});
}
