// A topic's page: its picture behind the top, the topic with its count and folded description, and the
// notes that carry it page by page; its own bar fades in as the list moves up, and "参与话题" opens the
// quick composer over the page.
#pragma once

#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class NoteListTableView;
class TopicWriteView;
namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class TopicDetailController : public BaseController
{
public:
    explicit TopicDetailController(const route::TopicDetail &route = {});

    const QString &topicStr() const { return m_topicStr; }
    QString topicId() const { return m_topicId; }
    bool isHasPic() const { return m_isHasPic; }
    bool isBottomButtonHidden() const { return m_isHidden; }
    NoteListTableView *tableView() const { return m_myTableView; }
    ui::View *headerView() const { return m_headerView; }
    ui::Label *descLabel() const { return m_descLabel; }
    ui::Button *moreButton() const { return m_moreButton; }
    ui::ImageView *pictureView() const { return m_bgImageView; }
    ui::View *ownBar() const { return m_navigationLabel; }
    ui::Button *backButton() const { return m_backButton; }
    TopicWriteView *composer() const { return m_topicWrite; }
    const Pager &pager() const { return m_pager; }

    void refreshList();
    void showMoreDescLabel();
    // What the page does as its list moves to this offset from its top.
    void scrolledTo(double y);
    void bottomButtonHandle();
    void shareButtonHandle();

protected:
    void viewDidLoad() override;

private:
    void buildHeader();
    void request();
    void showReply(const Value &reply);
    void fillViewWithDataWithDic(const Value &data);
    void layoutViewsWithDesc(const QString &desc);
    void setBottomButtonShown(bool shown);
    void share(int platform);

    QString m_topicStr;
    QString m_topicId;
    QString m_topicContent;
    QString m_topicImageUrl;
    bool m_isHasPic = true;
    bool m_isHidden = false;
    double m_lastPosition = 0;
    double m_maxHeight = 0;
    Pager m_pager;

    ui::ImageView *m_bgImageView = nullptr;
    NoteListTableView *m_myTableView = nullptr;
    ui::Button *m_bottomButton = nullptr;
    ui::View *m_navigationLabel = nullptr;
    ui::Button *m_backButton = nullptr;
    ui::Button *m_shareButton = nullptr;
    ui::View *m_headerView = nullptr; // Kept while it is not the list's header.
    std::unique_ptr<ui::View> m_detachedHeader;
    ui::View *m_bgView = nullptr;
    ui::Label *m_topicLab = nullptr;
    ui::Label *m_numLab = nullptr;
    ui::View *m_descLine = nullptr;
    ui::Label *m_descLabel = nullptr;
    ui::Button *m_moreButton = nullptr;
    TopicWriteView *m_topicWrite = nullptr;
};
