// What the search screens decide without a widget: highlighted titles, the description of a public
// book, and the remembered books and keywords.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"

namespace search {

// The title in 18 points, each of its characters that occurs anywhere in the key in green; a character
// with its combining marks, or an emoji, counts as one.
ui::StyledText highlightedTitle(const QString &title, const QString &key);

// "余华 · 2012-8 · 9.4分": the first author or "无", then the date and the score where there are.
QString bookDescription(const Value &book);

// The recent books, newest first: a book already there stays where it is; a new one goes first, and
// only the four newest are kept.
constexpr int recentBooks = 4;
List withRecentBook(const List &books, const Value &entry);
List recentBooksStored();
void rememberBook(const Value &entry);

// The keywords searched, newest first, without an upper limit: the same text (compared exactly)
// moves to the top.
QStringList withKeyword(QStringList history, const QString &keyword);
QStringList historyStored();
void storeHistory(const QStringList &history);

// A row of books, book lists or plans as the result tables show it: with "mu_title", its title, and
// "mu_key", the keyword whose characters light up in it.
Value resultRow(const Value &row, const QString &titleKey, const QString &searchKey);

// The JSON of a public book as its service gave it: the row without what the screen added.
QString bookJson(const Value &row);

} // namespace search
