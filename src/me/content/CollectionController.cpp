/*
 * Runs two lists side by side, each with its own table, pager and request. A pager calls its load
 * method, which asks for the pager's current page and hands the reply back through accept() or
 * fail(). The notes are asked for as soon as the view loads, the packs only when their tab is
 * first opened. Both replies and the tab switch end in updateEmptyImage(), which judges the tab in
 * front.
 */
#include "me/content/CollectionController.h"

#include "circle/note/NoteListTableView.h"
#include "foundation/records/Record.h"
#include "me/content/PackCollectionCell.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr int fullPage = 10; // Nine or fewer end the list.

} // namespace

CollectionController::CollectionController(const route::Collection &) {}

void CollectionController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initTitleView("随笔", "共读");
    m_packView = add<ui::TableView>(bounds());
    m_packView->setBackgroundColor(theme::background);
    m_packView->setSource({.owner = this,
                           .rows = [this](int) { return int(m_packs.size()); },
                           .height = [](ui::IndexPath) { return PackCollectionCell::height; },
                           .cell =
                               [this](ui::IndexPath at) {
                                   auto *cell = m_packView->dequeue<PackCollectionCell>();
                                   cell->setData(m_packs[at.row]);
                                   return cell;
                               },
                           .select = [this](ui::IndexPath at) { openPack(m_packs[at.row]); }});
    m_packsPager.attach(m_packView, {.fullPage = fullPage, .showsFailure = true},
                        {this, &CollectionController::loadPacks});

    // Added after the pack table and with the same bounds, so the notes cover it until the first
    // switch sets which of the two is visible.
    m_tableView = add<NoteListTableView>(bounds(), NoteListTableView::Banded);
    m_notesPager.attach(m_tableView,
                        {.fullPage = fullPage, .endMark = PagerRules::EndMark::Footer, .showsFailure = true},
                        {this, &CollectionController::loadNotes});
    m_notesPager.refresh();
}

void CollectionController::loadNotes()
{
    // The busy sign is for an empty list only; later pages and refreshes leave the rows in view
    // without it.
    if (m_tableView->notes().isEmpty())
        showActive();
    NetWorkTools::postRequest("user/fav", {{"page", QString::number(m_notesPager.page())}, {"type", "fav"}},
                              {&m_notesPager,
                               [this](const Value &reply) {
                                   hiddenActive();
                                   // accept() gets the list itself to update, so it has to run
                                   // before updateEmptyImage(), which looks at whether that list
                                   // is empty.
                                   m_notesPager.accept(m_tableView->notes(),
                                                       record::sharedList<QuestionModel>(reply["data"]));
                                   updateEmptyImage();
                               }},
                              {&m_notesPager, [this](const RequestFailure &) {
                                   // The empty picture is left alone here, since it stands for an
                                   // answer without entries and not for a failed request.
                                   hiddenActive();
                                   m_notesPager.fail();
                               }});
}

void CollectionController::loadPacks()
{
    if (m_packs.isEmpty())
        showActive();
    NetWorkTools::postRequest("user/favList", {{"page", QString::number(m_packsPager.page())}},
                              {&m_packsPager,
                               [this](const Value &reply) {
                                   hiddenActive();
                                   QList<Value> page;
                                   // Entries that are not dictionaries are dropped, because the
                                   // cell and openPack() look up fields by key.
                                   for (const Value &pack : reply["data"].list())
                                       if (pack.isDict())
                                           page << pack;
                                   m_packsPager.accept(m_packs, page);
                                   updateEmptyImage();
                               }},
                              {&m_packsPager, [this](const RequestFailure &) {
                                   hiddenActive();
                                   m_packsPager.fail();
                               }});
}

void CollectionController::sendBackTitleAction(bool isLeft)
{
    m_showsNotes = isLeft;
    m_tableView->setVisible(isLeft);
    m_packView->setVisible(!isLeft);
    // The flag is set before the request, so switching to and fro while the first page is loading
    // does not ask again.
    if (!isLeft && !m_packsAsked) {
        m_packsAsked = true;
        m_packsPager.refresh();
    }
    updateEmptyImage();
}

// hasLoaded() tells a list that came back empty from one that has not come yet; without it the
// picture would show during the first load.
bool CollectionController::showsEmptyImage() const
{
    if (m_showsNotes)
        return m_notesPager.hasLoaded() && m_tableView->notes().isEmpty();
    return m_packsPager.hasLoaded() && m_packs.isEmpty();
}

// One picture at a time, in the middle of the screen, over whichever tab is in front.
void CollectionController::updateEmptyImage()
{
    if (showsEmptyImage())
        showNullViewWithImage("mine_null_nocollect");
    else
        hiddenNullView();
}

// The plan's packs open on their plan's page, the others on the pack's own.
void CollectionController::openPack(const Value &pack)
{
    const Value info = pack["packInfo"];
    const QString id = pack["pack_id"].text();
    // The type is text, and toInt() gives 0 for text that is no number. So "4" goes to PackDetail,
    // while "2" or an empty type goes to BookPack.
    if (info["time_type"].text().toInt() > 2)
        push(route::PackDetail{.id = id});
    else
        push(route::BookPack{.id = id, .title = info["plan_name"].text(), .planId = info["plan_id"].text()});
}
