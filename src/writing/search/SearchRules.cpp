/*
 * Holds the search logic that needs no view: building styled titles and book descriptions, and
 * keeping recent books and keywords in UserDefaults. The with... functions only compute a new
 * list; rememberBook and storeHistory do the writing. resultRow and bookJson are a pair, the one
 * adding display fields to a row and the other taking them off again.
 */
#include "writing/search/SearchRules.h"

#include "foundation/text/Format.h"
#include "platform/system/UserDefaults.h"

#include <QJsonDocument>
#include <QTextBoundaryFinder>

namespace search {

namespace {

const char *const bookCacheKey = "kSearchBookCache";
const char *const historyKey = "kHistorySearch";

} // namespace

ui::StyledText highlightedTitle(const QString &title, const QString &key)
{
    const ui::TextStyle plain{.font = ui::font(18), .color = ui::rgb(0x333333)};
    // With the title "红楼梦" and the key "梦红", the first and last characters are lit and the middle
    // one stays plain: order in the key does not matter, but letter case does.
    const ui::TextStyle lit{.font = ui::font(18), .color = theme::matchGreen};
    ui::StyledText text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, title);
    int start = 0;
    while (start < title.size()) {
        characters.setPosition(start);
        int end = int(characters.toNextBoundary());
        // toNextBoundary gives -1 when it finds no boundary; taking the rest of the title then
        // keeps the loop moving forward.
        if (end <= start)
            end = int(title.size());
        const QString character = title.mid(start, end - start);
        text.append(character, key.contains(character) ? lit : plain);
        start = end;
    }
    return text;
}

// Each later part brings its own separator, so a missing one leaves no stray dot: without a date
// the result is "余华 · 9.4分".
QString bookDescription(const Value &book)
{
    const List authors = book["author"].list();
    QString text = authors.isEmpty() ? QString("无") : authors.first().text();
    const QString date = book["pubdate"].text();
    if (!date.isEmpty())
        text += formatText(" · %@", date);
    const QString score = book["rating"]["average"].text();
    if (!score.isEmpty())
        text += formatText(" · %@分", score);
    return text;
}

List withRecentBook(const List &books, const Value &entry)
{
    const QString isbn = entry["isbn13"].text();
    for (const Value &book : books)
        if (book["isbn13"].text() == isbn)
            return books;
    // The new entry already counts towards the limit: with A, B, C, D stored, adding E gives E, A,
    // B, C.
    List result{entry};
    for (const Value &book : books)
        if (result.size() < recentBooks)
            result.append(book);
    return result;
}

List recentBooksStored()
{
    return UserDefaults::get(bookCacheKey).list();
}

void rememberBook(const Value &entry)
{
    UserDefaults::set(bookCacheKey, withRecentBook(recentBooksStored(), entry));
    UserDefaults::synchronize();
}

QStringList withKeyword(QStringList history, const QString &keyword)
{
    // Removal has to come before the prepend, or it would take out the new entry as well.
    // Searching "c" with a, b, c stored gives c, a, b.
    history.removeAll(keyword);
    history.prepend(keyword);
    return history;
}

QStringList historyStored()
{
    QStringList history;
    for (const Value &each : UserDefaults::get(historyKey).list())
        history.append(each.text());
    return history;
}

void storeHistory(const QStringList &history)
{
    List stored;
    for (const QString &each : history)
        stored.append(each);
    UserDefaults::set(historyKey, stored);
    UserDefaults::synchronize();
}

Value resultRow(const Value &row, const QString &titleKey, const QString &searchKey)
{
    // Works on a copy, so the caller's row does not gain the two extra fields.
    Dict copy = row.dict();
    copy["mu_title"] = row[titleKey].text();
    copy["mu_key"] = searchKey;
    return copy;
}

QString bookJson(const Value &row)
{
    Dict book = row.dict();
    // These must stay the same keys that resultRow adds, or display fields would end up in the
    // JSON passed on.
    book.remove("mu_title");
    book.remove("mu_key");
    const QJsonDocument pretty = QJsonDocument::fromJson(Value(book).toJson());
    return QString::fromUtf8(pretty.toJson(QJsonDocument::Indented));
}

} // namespace search
