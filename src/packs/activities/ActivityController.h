// A pack activity with its readers' comments: a lead reader's notice, or a vote or topic PK whose
// options turn into result bars once answered. The reader marks a notice as read, or votes, and then
// comments; comments load a page at a time and can be liked.
#pragma once

#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "packs/activities/ActivityRecords.h"

class ActivityCommentController;
class PKRadioButton;

namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
} // namespace ui

class ActivityController : public BaseController
{
public:
    explicit ActivityController(const route::PublicNotice &route);
    explicit ActivityController(const route::VoteAndPK &route);

    bool isNotice() const { return m_notice; }
    // Null until the activity has loaded.
    const NoticePKVoteModel *record() const { return m_model.get(); }
    const ActivityComments &comments() const;
    const QString &selectedPointID() const { return m_selectedPointID; }
    ui::TableView *table() const { return m_table; }
    ui::Button *commentButton() const { return m_commentBtn; }
    const QList<PKRadioButton *> &radioButtons() const { return m_radioButtons; }
    const Pager &pager() const { return m_pager; }

    // The button's action: marks the notice as read, or votes, and opens the composer.
    void convertReadHandler();
    void loadMoreComments() { m_pager.loadMore(); }

    // "name:content" of the option chosen, as the composer shows it; empty when none matches.
    static QString flagText(const NoticePKVoteModel &activity, const QString &pointId);
    // Gives each comment whose option is one of the activity's that option's name and colour.
    static void markOpinions(const NoticePKVoteModel &activity, const ActivityComments &comments);

protected:
    void viewDidLoad() override;

private:
    ActivityController(bool notice, QString actId, QString packId, QString planId);

    void setupViews();
    void requestInfo();
    void assignmentHandler();
    void createRadioButtons();
    void showResults();
    void fitHeader();
    void commentListInfo();
    void commentHandler();
    void radioButtonHandler(int index);
    void added(const std::shared_ptr<PrivateCommentModel> &comment);
    void showInfoFailure();
    void showEmptyState();
    void showFooterText(const QString &text);

    bool m_notice;
    QString m_actId;
    QString m_packId;
    QString m_planId;
    std::shared_ptr<NoticePKVoteModel> m_model;
    QString m_selectedPointID;
    Pager m_pager;

    ui::TableView *m_table = nullptr;
    ui::View *m_header = nullptr;
    ui::ImageView *m_avatar = nullptr;
    ui::Label *m_name = nullptr;
    ui::ImageView *m_flag = nullptr;
    ui::Label *m_title = nullptr;
    ui::Label *m_content = nullptr;
    ui::View *m_chooseView = nullptr;
    ui::Button *m_commentBtn = nullptr;
    ui::View *m_band = nullptr;
    QList<PKRadioButton *> m_radioButtons;
    bool m_buttonReacts = false;
    bool m_requestingInfo = false;
};
