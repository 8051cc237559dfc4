// The lists behind the lesson page's comments and notes tabs: the hot comments, the newest and the notes
// on the pack's book, each asked for a page at a time and handed to the pager cell as it comes.
#pragma once

#include "circle/comments/CommentList.h"
#include "foundation/records/BookBagModel.h"
#include "packs/page/BookPackCell.h"

class BaseController;

class PackLists
{
public:
    // `page` shows the spinner and the messages; `cell` is given each list.
    PackLists(BaseController &page, BookPackCell &cell, const QString &packId);

    // Empties the lists for another pack, dropping the pages under way.
    void reset(const QString &packId);
    // The pack that has come: the notes are on its book.
    void setPack(const BookBagModel &pack);

    void loadHotComments();
    void loadNewComments();
    void loadMore(BookPackCell::More type);
    // The notes from their first page again; a page under way is dropped.
    void reloadNotes();
    void loadNotes();
    // A tab shown for the first time asks for what it has not got.
    void firstLoads(int tab);
    // What has not come yet is asked for: a tab's first pages, after a failure too.
    void retryFirstLoad(int tab);
    // A note deleted elsewhere; the next page must not bring it back.
    void forgetNote(const QString &noteId);

private:
    BaseController &m_page;
    BookPackCell &m_cell;
    QString m_packId;
    QString m_bookId;
    QString m_pbId;

    // Shared with the comments tab, which adds and removes what the reader does; the newest are null until
    // their first page has come.
    std::shared_ptr<CommentList> m_hot = std::make_shared<CommentList>();
    std::shared_ptr<CommentList> m_newest;
    PackNotes m_notes;
    int m_currentPage = 1;
    int m_newPage = 1;
    int m_notePage = 1;
    QString m_lastNoteId;
    bool m_comEnd = false;
    bool m_defEnd = false;
    // One page of each list at a time; a refresh of the notes drops the page under way.
    Owner m_hotRequest;
    Owner m_newRequest;
    Owner m_notesRequest;
    bool m_hotBusy = false;
    bool m_newBusy = false;
    bool m_notesBusy = false;
};
