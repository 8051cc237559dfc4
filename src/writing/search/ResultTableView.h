// The results of a keyword search of every kind, in sections of groups, users and notes: a title row,
// the entries, and under exactly three entries a footer that opens the full list of that kind.
#pragma once

#include "circle/note/NoteActions.h"
#include "platform/ui/TableView.h"

class ResultTableView : public ui::TableView
{
public:
    enum Section { Books = 0, Groups = 1, Users = 2, Notes = 3 };
    // A section of this many entries has more behind it.
    static constexpr int shownPerKind = 3;

    ResultTableView();

    // "group", "user" and "note" lists; anything else, books too, is left out.
    void setData(const Value &data);
    void setSearchKey(const QString &key) { m_searchKey = key; }
    QString searchKey() const { return m_searchKey; }

    const List &groupList() const { return m_groupList; }
    const List &userList() const { return m_userList; }
    const QList<NotePointer> &noteList() const { return m_noteList; }
    int count(int section) const;
    bool hasMoreFooter(int section) const { return count(section) == shownPerKind; }
    bool isEmpty() const { return count(Groups) + count(Users) + count(Notes) == 0; }

    void selectRow(ui::IndexPath at);
    void openMore(int section);

    // Every scroll.
    Callback<> onScroll;

private:
    ui::View *cellAt(ui::IndexPath at);
    double heightAt(ui::IndexPath at) const;
    ui::View *footerOf(int section);

    List m_groupList;
    List m_userList;
    QList<NotePointer> m_noteList;
    QString m_searchKey;
};
