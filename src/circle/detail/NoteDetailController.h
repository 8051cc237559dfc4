// A note with its author, book, text, pictures, forwarded card, likers and comments, and what a reader
// does with it: like, keep, follow, share, forward, and for one's own note edit, delete, contribute.
#pragma once

#include "circle/detail/ThreadPage.h"
#include "navigation/Routes.h"
#include "platform/core/NotificationCenter.h"
#include "sharing/sheets/ShareMenuView.h"

class NoteDiggView;
class DetailContentView;

namespace ui {
class Button;
}

class NoteDetailController : public ThreadPage
{
public:
    explicit NoteDetailController(const route::NoteDetail &route = {});

    // The header's height for a note: the head, the body, the buttons and likers, and the optional lines.
    static double headHeight(const QuestionModel &note);
    // Whether the head offers to follow the author.
    static bool offersFollow(const QuestionModel &note, const QString &loginId);

    NoteDiggView *likers() const { return m_likers; }
    ui::Button *favouriteButton() const { return m_favourite; }
    ui::Button *followButton() const { return m_follow; }
    ShareMenuView *menu() const { return m_menu; }
    DetailContentView *content() const { return m_content; }

    // What a held note's preview offers under it, made from the note as it stands: for one's own note
    // edit, share, contribute and delete; for another's like, keep, forward and share. An action needs
    // the page only while it runs, so a preview may close at once.
    struct PreviewAction {
        QString title;
        bool destructive = false;
        Callback<> run;
    };
    QList<PreviewAction> previewActionItems();

    // The actions of the page.
    void shareHandle(int platform);
    void shareSheet();
    void diggAction();
    void collecAction();
    void followAction();
    void deleteAction();
    void reportAction();
    void editAction();
    void forwardAction();
    void tougaoAction();

protected:
    void viewDidLoad() override;
    void rightItemAction() override;

    Dict recordParameters() const override;
    Dict commentParameters() const override;
    std::shared_ptr<QuestionModel> readRecord(const Value &reply) override;
    void recordLoaded(const Value &reply) override;
    std::unique_ptr<ui::View> buildHead() override;
    QString shareLink() const override;
    void barPressed(int index) override;

private:
    void diggNotification(const Notification &notification);
    void showFavourite(bool kept);
    void menuItemChosen(bool own, int tag);

    QString m_userId;
    List m_likerList;
    NoteDiggView *m_likers = nullptr;
    DetailContentView *m_content = nullptr;
    ui::Button *m_favourite = nullptr;
    ui::Button *m_follow = nullptr;
    QPointer<ShareMenuView> m_menu;
};
