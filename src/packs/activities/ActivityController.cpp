/*
 * Runs one screen for two kinds of activity, a notice to mark as read and a vote or PK to answer,
 * with the comments listed under a header. The activity is requested first; its answer creates
 * m_model, fills the header and then refreshes the pager, whose pages are appended to
 * m_model->comments. A vote's button sends the choice and opens the comment card once that has
 * succeeded, while a notice's button opens the card at once. After the activity is done, the
 * button just opens the card. Comments written there come back through added().
 */
#include "packs/activities/ActivityController.h"

#include "foundation/text/Format.h"
#include "foundation/widgets/lists/EndFooters.h"
#include "navigation/Router.h"
#include "packs/activities/ActivityCommentCell.h"
#include "packs/activities/PKRadioButton.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr QColor buttonGreen = ui::rgb(0x3DD571);
constexpr QColor boxLine = ui::rgb(0xCDCDCD);
constexpr QColor band = ui::rgb(0xF0F0F0);

// Gives comments() something to refer to before the activity has loaded, so the table can ask for
// its rows at any time.
const ActivityComments noComments;

} // namespace

// The two route constructors differ only in the flag they pass here. It picks the layout, the
// button's behaviour and the kind of comment cell.
ActivityController::ActivityController(bool notice, QString actId, QString packId, QString planId)
    : m_notice(notice), m_actId(std::move(actId)), m_packId(std::move(packId)), m_planId(std::move(planId))
{}

ActivityController::ActivityController(const route::PublicNotice &route)
    : ActivityController(true, route.id, route.packId, route.planId)
{}

ActivityController::ActivityController(const route::VoteAndPK &route)
    : ActivityController(false, route.id, route.packId, route.planId)
{}

const ActivityComments &ActivityController::comments() const
{
    return m_model ? m_model->comments : noComments;
}

QString ActivityController::flagText(const NoticePKVoteModel &activity, const QString &pointId)
{
    // An option named "A" with the content "Tea" gives "A:Tea"; an ID that matches no option gives
    // an empty string.
    const OpinionModel *option = activity.option(pointId);
    return option ? option->name + ":" + option->content : QString();
}

void ActivityController::markOpinions(const NoticePKVoteModel &activity, const ActivityComments &comments)
{
    // The list is const but its records are shared, so the name and colour reach the very comments
    // the table shows. A comment whose option is not found keeps what it has; with an empty name
    // its cell shows no tag.
    for (const auto &comment : comments)
        if (const OpinionModel *option = activity.option(comment->point_id)) {
            comment->name = option->name;
            comment->color = option->color;
        }
}

// Build

void ActivityController::viewDidLoad()
{
    if (m_notice)
        setTitle("公告");
    setupViews();
    // The pager needs the table, so setupViews() has to come first.
    m_pager.attach(m_table, {.fullPage = 1}, {this, [this] { commentListInfo(); }});
    requestInfo();
}

void ActivityController::setupViews()
{
    const double w = ui::screenWidth;
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(m_notice ? theme::background : theme::white);
    m_table->setSource(
        {.owner = this,
         .rows = [this](int) { return int(comments().size()); },
         .height =
             [this](ui::IndexPath at) {
                 // A row past the end of the list gets height 0 here and a null comment below,
                 // instead of an index out of range.
                 return at.row < comments().size() ? comments()[at.row]->cellHeight() : 0.0;
             },
         .cell =
             [this](ui::IndexPath at) {
                 auto *cell = m_table->dequeue<ActivityCommentCell>(m_notice);
                 const auto comment = at.row < comments().size() ? comments()[at.row] : nullptr;
                 // The handler keeps its own copy of the author's ID, and each binding replaces
                 // the handler, so a reused cell opens the user of the comment it now shows. A tap
                 // on the reader's own avatar opens nothing.
                 const QString author = comment ? comment->user_data.user_id : QString();
                 cell->setToOtherUserBlock({this, [this, author] {
                                                if (author != SaveInfo::getLoginModel().user_id)
                                                    push(route::OtherUser{author});
                                            }});
                 return cell->show(comment);
             }});

    auto header = std::make_unique<ui::View>(theme::white);
    header->setFrame({0, 0, w, 240});
    // The plain pointer is taken before ownership passes to the table in setTableHeaderView(); the
    // later layout and failure code work through it.
    m_header = header.get();
    m_avatar = m_header->add<ui::ImageView>({15, 15, 49, 49}, "common_morentouxiang");
    m_avatar->setCornerRadius(24.5, true);
    m_avatar->setBorder(0.5, ui::rgb(0x999999));
    m_name = m_header->add<ui::Label>({m_avatar->right() + 15, 0, w - m_avatar->right() - 29, 81}, QString(),
                                      ui::font(15), theme::darkText);
    m_flag = m_header->add<ui::ImageView>({15, m_avatar->bottom() + (m_notice ? 20 : 8), 19, 19},
                                          "book_publicNotice");
    m_title = m_header->add<ui::Label>({m_flag->right() + 5, m_flag->top(), w - 54, 0}, QString(),
                                       ui::font(15), theme::darkText);
    m_title->setNumberOfLines(0);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_content = m_header->add<ui::Label>({15, 0, w - 30, 0}, QString(), ui::font(14), theme::greyText);
    m_content->setNumberOfLines(0);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A notice has no option box, and fitHeader() tells the two layouts apart by whether
    // m_chooseView is set.
    if (!m_notice) {
        m_chooseView = m_header->add<ui::View>({19, 0, w - 50, 0}, theme::white);
        m_chooseView->setBorder(0.5, boxLine);
        m_chooseView->setCornerRadius(2);
    }
    m_commentBtn = m_header->add<ui::Button>({(w - 150) / 2, 0, 150, 39}, m_notice ? "已阅" : "投票",
                                             ui::boldFont(16), theme::white);
    m_commentBtn->setBackgroundColor(buttonGreen);
    m_commentBtn->setCornerRadius(3);
    m_commentBtn->onTap({this, [this](QPointF) { convertReadHandler(); }});
    m_buttonReacts = m_notice; // A notice can be marked before it has loaded.
    m_band = m_header->add<ui::View>({0, 0, w, 10}, band);
    m_table->setTableHeaderView(std::move(header));
    // A first layout without data gives the button and the band their places while the request is
    // running.
    fitHeader();
}

// Load

void ActivityController::requestInfo()
{
    NetWorkTools::postRequest("pack/act_info", {{"act_id", m_actId}, {"plan_id", m_planId}},
                              {this,
                               [this](const Value &reply) {
                                   m_requestingInfo = false;
                                   // The model is replaced first because assignmentHandler() reads
                                   // it, and the pager is refreshed last because the comment pages
                                   // are parsed by the model and added to it.
                                   m_model = std::make_shared<NoticePKVoteModel>(
                                       NoticePKVoteModel::from(reply["data"], m_notice));
                                   // Undoes what showInfoFailure() did after an earlier attempt;
                                   // the height it set to 0 is restored by the fitHeader() call in
                                   // assignmentHandler().
                                   m_header->setHidden(false);
                                   m_table->removeTableFooterView();
                                   assignmentHandler();
                                   m_pager.refresh();
                               }},
                              {this, [this](const RequestFailure &) {
                                   m_requestingInfo = false;
                                   showInfoFailure();
                               }});
}

// An activity that did not come shows no empty header with a button that cannot act: the list says so,
// and a tap on it asks again.
void ActivityController::showInfoFailure()
{
    m_header->setHidden(true);
    m_header->setHeight(0);
    // Repeated taps make one request: exchange() returns the old value, false for the first tap
    // and then true until an answer of either kind clears the flag.
    showFailureFooter(m_table, {this, [this] {
                                    // The footer stays until the answer: it is being tapped.
                                    if (!std::exchange(m_requestingInfo, true))
                                        requestInfo();
                                }});
}

void ActivityController::assignmentHandler()
{
    m_avatar->setImageUrl(m_model->user_data.avatar, "common_morentouxiang");
    m_name->setText(m_model->user_data.name());
    m_title->setText(m_model->title);
    m_content->setText(ui::StyledText(m_model->content).setLineSpacing(3));
    if (!m_notice) {
        // The buttons must exist before showResults() restyles them, and the header is measured
        // last, when they have their final style. The vote button starts to react only here, where
        // there is an activity to act on.
        createRadioButtons();
        m_buttonReacts = true;
    }
    if (m_model->isDone()) {
        m_commentBtn->setTitle("评论");
        if (!m_notice)
            showResults();
    }
    fitHeader();
}

// Buttons are appended without clearing earlier ones, so this must run once per screen. It does,
// because requestInfo() is repeated only after a failure, and a failure does not get here.
void ActivityController::createRadioButtons()
{
    // A stored choice locks the group: no button reacts, and the matching one is selected again.
    // Its ID also goes into m_selectedPointID, from which commentHandler() takes the opinion line.
    const bool chosenBefore = !m_model->user_point_id.isEmpty();
    // All buttons start at the same top; fitHeader() stacks them once their heights are known.
    double top = 0;
    for (int i = 0; i < m_model->act_point.size(); ++i) {
        const OpinionModel &option = m_model->act_point[i];
        auto *button = m_chooseView->add<PKRadioButton>({16, top, m_chooseView->width() - 16, 0},
                                                        m_chooseView->width() - 16);
        button->setImage("PKUnchecked");
        button->setImage("PKChecked", ui::Button::Selected);
        button->setOptionTitle(option.showInfoStr());
        button->setReacts(!chosenBefore);
        if (chosenBefore && option.point_id == m_model->user_point_id) {
            button->setSelected(true);
            m_selectedPointID = option.point_id;
        }
        button->onChoose({this, [this, i] { radioButtonHandler(i); }});
        m_radioButtons.append(button);
    }
    // An activity without options has no first button to hand the group to.
    if (!m_radioButtons.isEmpty())
        m_radioButtons.first()->setGroupButtons(m_radioButtons);
}

void ActivityController::showResults()
{
    // Stops at the shorter list, since the model takes new option data from the do_act reply after
    // the buttons were made.
    for (int i = 0; i < m_radioButtons.size() && i < m_model->act_point.size(); ++i)
        m_radioButtons[i]->changeToOtherStyle(m_model->act_point[i]);
}

// Everything below the title follows the heights of what it shows; the table follows the header.
void ActivityController::fitHeader()
{
    const double w = ui::screenWidth;
    // The width and font must be those the title label was created with, or a wrapped title gets
    // the wrong height. The frames are set from top to bottom, as each one starts from the bottom
    // of the one above.
    m_title->setHeight(ui::textSize(m_title->text(), ui::font(15), w - 54).height());
    m_content->setFrame(
        {15, m_title->bottom() + (m_notice ? 15 : 8), w - 30, m_content->styledText().size(w - 30).height()});
    double above = m_content->bottom();
    if (m_chooseView) {
        // Whatever is not a radio button in this box is a separator from an earlier call. Without
        // the removal the lines would pile up, as this method runs again after loading and after
        // voting.
        for (ui::View *line : m_chooseView->subviews())
            if (!dynamic_cast<PKRadioButton *>(line))
                line->removeFromSuperview();
        // Three buttons 40 high end at 40, 80 and 120; separators go at 40 and 80, none follows
        // the last, and the box becomes 120 high.
        double top = 0;
        for (int i = 0; i < m_radioButtons.size(); ++i) {
            PKRadioButton *button = m_radioButtons[i];
            button->setFrame({16, top, m_chooseView->width() - 16, button->height()});
            top = button->bottom();
            if (i + 1 < m_radioButtons.size())
                m_chooseView->add<ui::View>({11, top, m_chooseView->width() - 22, 0.5}, boxLine);
        }
        m_chooseView->setFrame({19, m_content->bottom() + 17, w - 50, top});
        above = m_chooseView->bottom() + 28;
        m_commentBtn->setTop(above);
    } else {
        m_commentBtn->setTop(above + 40);
    }
    // Before the activity has loaded, a band 10 high that would end at 200 is moved down to 230,
    // so the header still ends at 240.
    m_band->setTop(m_commentBtn->bottom() + 20);
    // An empty header keeps its first height, with the band at its foot.
    if (!m_model)
        m_band->setTop(std::max(240.0, m_band->bottom()) - m_band->height());
    m_header->setHeight(m_band->bottom());
    m_table->reloadData();
}

void ActivityController::commentListInfo()
{
    NetWorkTools::postRequest(
        "pack/act_comment_list",
        {{"page", QString::number(m_pager.page())}, {"act_id", m_actId}, {"pack_id", m_packId}},
        {&m_pager,
         [this](const Value &reply) {
             const ActivityComments page = m_model->commentsFrom(reply["data"]);
             // The list grows before the pager is told, so whatever the table reads from then on
             // includes the new rows.
             m_model->comments += page;
             if (!m_notice)
                 markOpinions(*m_model, m_model->comments);
             // The pager gets the size of this page and not of the list: 10 for a second page of
             // 10, although the list then holds 20.
             m_pager.accept(page.size());
             showEmptyState();
         }},
        {&m_pager, [this](const RequestFailure &) { m_pager.fail(); }});
}

void ActivityController::showEmptyState()
{
    // This runs after each page and after each comment the reader adds, so the first comment takes
    // the empty-list text away. With an empty list, a footer that is already showing is left in
    // place.
    if (!comments().isEmpty()) {
        m_table->removeTableFooterView();
        return;
    }
    if (!m_table->tableFooterView())
        showFooterText("还没有评论，快来抢沙发！");
}

void ActivityController::showFooterText(const QString &text)
{
    auto footer = std::make_unique<ui::View>(theme::clear);
    footer->setFrame({0, 0, ui::screenWidth, 80});
    footer->add<ui::Label>({0, 0, ui::screenWidth, 80}, text, ui::font(15), theme::lightText,
                           Qt::AlignCenter);
    m_table->setTableFooterView(std::move(footer));
}

// Act

void ActivityController::radioButtonHandler(int index)
{
    // Choosing just stores the ID; nothing is sent until the button below the options is pressed.
    if (m_model && index >= 0 && index < m_model->act_point.size())
        m_selectedPointID = m_model->act_point[index].point_id;
}

void ActivityController::convertReadHandler()
{
    // For a vote the flag becomes true after m_model is set, so the vote path below can use the
    // model without a test. A notice reacts from the start and has to test it.
    if (!m_buttonReacts)
        return;
    if (m_notice) {
        // The card does not wait for the request that marks the notice, so a failure there does
        // not keep the reader from commenting.
        commentHandler();
        Analytics::event("Home_voteAndpk_com");
        if (m_model && m_model->isDone())
            return;
        NetWorkTools::postRequest("pack/do_act", {{"act_id", m_actId}, {"point_id", m_selectedPointID}},
                                  {this, [this](const Value &reply) {
                                       // The reply can arrive before the activity itself. There is
                                       // no model to mark then, and assignmentHandler() sets the
                                       // button's title when the activity comes.
                                       if (!m_model)
                                           return;
                                       m_model->setAct_point(reply["data"]);
                                       m_model->is_done = "1";
                                       m_commentBtn->setTitle("评论");
                                   }});
        return;
    }
    // A press with no option chosen ends here, before the analytics event and the request.
    if (m_selectedPointID.isEmpty())
        return;
    Analytics::event("Home_voteAndpk_com");
    if (m_model->isDone()) {
        commentHandler();
        return;
    }
    // Captured at the press, so the ID stored on success is the one that was sent, even if another
    // option is selected in the meantime.
    const QString chosen = m_selectedPointID;
    NetWorkTools::postRequest("pack/do_act", {{"act_id", m_actId}, {"point_id", chosen}},
                              {this, [this, chosen](const Value &reply) {
                                   m_model->setAct_point(reply["data"]);
                                   m_model->is_done = "1";
                                   // Must be stored before commentHandler() runs, which prefers
                                   // this ID to the current selection when it fills the card's
                                   // route.
                                   m_model->user_point_id = chosen;
                                   commentHandler();
                                   showResults();
                                   for (PKRadioButton *button : m_radioButtons)
                                       button->setReacts(false);
                                   m_commentBtn->setTitle("评论");
                                   // The results style can change the height of the buttons, so
                                   // everything below them is placed again.
                                   fitHeader();
                               }});
}

void ActivityController::commentHandler()
{
    route::ActivityComment composer;
    composer.id = m_actId;
    // A vote answered before, with no choice stored, sends the option chosen now.
    composer.pointId =
        m_model && !m_model->user_point_id.isEmpty() ? m_model->user_point_id : m_selectedPointID;
    composer.isHiddenOpinion = m_notice;
    if (!m_notice && m_model)
        composer.opinion = flagText(*m_model, m_selectedPointID);
    composer.onSubmit = {this,
                         [this](const std::shared_ptr<PrivateCommentModel> &comment) { added(comment); }};
    open(composer);
}

void ActivityController::added(const std::shared_ptr<PrivateCommentModel> &comment)
{
    if (!m_model)
        return;
    // The card fills in the option's ID but not its name or colour; they are looked up here,
    // before the reload draws the row with its tag.
    if (!m_notice)
        markOpinions(*m_model, {comment});
    // The reader's comment goes to the top of the list at once, without another request for the
    // comments.
    m_model->comments.prepend(comment);
    showEmptyState();
    m_table->reloadData();
}
