// The list of notes that the circle's feeds and every screen of notes embed: one note cell a row.
#pragma once

#include "circle/note/NoteActions.h"
#include "foundation/widgets/lists/BaseInternalTableView.h"
#include "navigation/Routes.h"
#include "platform/core/Clock.h"

class NotePreview;
class RatingView;
class TavroCell;

// It loads nothing itself: its screen fills notes() and reloads. A tap opens the note. Likes,
// comments and deletions made elsewhere reach the rows that hold the note named by the event.
class NoteListTableView : public BaseInternalTableView
{
public:
    enum Type {
        Plain = 0,  // a book's notes, search results, the circle's feeds
        Banded = 1, // a grey band above the first note: a topic's page, favourite notes
        Own = 2,    // a grey band above every note, in the own-notes layout
        Pack = 3,   // cards under a pack, a grey gap between them, the counts as text
    };

    explicit NoteListTableView(Type type = Plain);
    ~NoteListTableView() override;

    QList<NotePointer> &notes() { return m_notes; }
    const QList<NotePointer> &notes() const { return m_notes; }
    void setDatas(const QList<NotePointer> &notes);
    Type type() const { return m_type; }

    // The row that the user last opened or acted on.
    int selectRow() const { return m_selectRow; }
    void setSelectRow(int row) { m_selectRow = row; }

    // Shows the rating prompt at the place of the last note whose id is "0"; off at first.
    void setShowRating(bool shows);
    int ratingIndex() const;
    // The prompt's first answer starts a 300-second timer, after which the list reports the rating.
    void ratingViewClicktimes(int times);
    // Between that answer and the report, by this list or by any other.
    bool waitsToReportRating() const { return m_ratingTimer.isActive(); }

    // In a group's lists each cell knows the group, and for the group's manager carries the manage
    // button; reload after a change.
    void setGroup(const QString &groupId, bool manages);
    bool managesGroup() const { return m_managesGroup; }

    // While set, a tap on a note shows this and opens nothing: a pack read on trial.
    void setRefusal(const QString &message) { m_refusal = message; }

    // Told of every scroll, as the embedding screen's own list would be.
    Callback<> onScroll;
    // Set on the circle's feeds, whose openings are counted.
    void setCountsOpenings(bool counts) { m_countsOpenings = counts; }

    // The grey band above the first note of a banded list; none while the list is empty.
    bool hasBand() const { return m_type == Banded && !m_notes.isEmpty(); }

    TavroCell *cellForRow(int row) const;
    // What holding the row shows: its note's page, held up with what can be done with it.
    NotePreview *previewRow(int row);

private:
    ui::View *makeCell(int row);
    route::NoteDetail detailRoute(int row) const;
    void open(int row);
    void observe();
    template <class Change>
    void changeRows(const QString &noteId, Change change);
    void reportRating();

    Type m_type;
    QList<NotePointer> m_notes;
    int m_selectRow = 0;
    bool m_showsRating = false;
    bool m_countsOpenings = false;
    QString m_refusal;
    QString m_groupId;
    bool m_managesGroup = false;
    Timer m_ratingTimer;
};
