// The share panel of a day's pack: WeChat friends and moments, and in one form the pack's favourite.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "services/bridges/UMManage.h"
#include "sharing/sheets/ShareSheet.h"

class BookPackShareView : public ShareSheet
{
public:
    static constexpr int favourite = 1000;

    // WeChat hands back 1 and moments 2, and each logs its event. With `hasFavourite` the favourite
    // hands back 1000, and nothing is logged. The plan chooses the panel's texts.
    BookPackShareView(const QString &planId, Callback<int> onShare, bool hasFavourite = false);

    // The favourite shows as set or not.
    void setCollButtonStatu(bool isCollected);

    static BookPackShareView *showInView(ui::View *view, std::unique_ptr<BookPackShareView> panel);
};

// The panel's title: the free daily plan shares the lesson, a paid plan invites friends to a free trial.
QString packShareTitle(const QString &planId);

// The page of a day's pack that a share leads to.
QString packLink(const QString &host, const QString &bagId);

// What a share of the pack sends: the daily plan "1" shares the lesson under the pack's book title (its
// own title when it names no book), a paid plan sends an invitation from `userName`.
PageShare packShare(const BookBagModel &pack, const QString &host, const QString &userName);
