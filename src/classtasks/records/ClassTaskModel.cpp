/*
 * Reads an answer from JSON and keeps the measured likes-and-comments block in step with its data.
 * buildBlock() adds up the block's height once; after that the add and remove methods only correct
 * this running total. What one of them adds, another must subtract with the same gap and the same
 * measure, or the row's height drifts. The block itself is held in labList, which the cells read.
 */
#include "classtasks/records/ClassTaskModel.h"

#include "foundation/dates/RelativeDates.h"
#include "foundation/emoji/EmojiManage.h"
#include "foundation/records/Record.h"
#include "platform/ui/Geometry.h"

#include <QDateTime>

namespace {

constexpr double likesGap = 10;
constexpr double commentGap = 5;

} // namespace

ClassTaskModel ClassTaskModel::from(const Value &json)
{
    // Two entries go through setters, so the styled text and the relative date are derived while
    // the record is read.
    return record::read<ClassTaskModel>(json, {{"id", &ClassTaskModel::forum_id},
                                               {"user_id", &ClassTaskModel::user_id},
                                               {"name", &ClassTaskModel::name},
                                               {"avatar", &ClassTaskModel::avatar},
                                               {"task_id", &ClassTaskModel::task_id},
                                               {"group_id", &ClassTaskModel::group_id},
                                               {"res_content", &ClassTaskModel::setRes_content},
                                               {"media", &ClassTaskModel::media},
                                               {"media_time", &ClassTaskModel::media_time},
                                               {"avg_score", &ClassTaskModel::avg_score},
                                               {"user_score", &ClassTaskModel::user_score},
                                               {"is_digg", &ClassTaskModel::is_digg},
                                               {"create_time", &ClassTaskModel::setCreate_time},
                                               {"task_comment", &ClassTaskModel::task_comment},
                                               {"task_res_digg", &ClassTaskModel::task_res_digg}});
}

void ClassTaskModel::setRes_content(const QString &content)
{
    m_content = content;
    m_contentText = EmojiManage::emojisWithString(content, 16, ui::rgb(0x666666), 8, 14);
    // Zero means "not measured", so new content makes the next contentHeight() measure again.
    m_contentHeight = 0;
}

double ClassTaskModel::contentHeight() const
{
    // An empty text, as a voice answer has, stays at 0 and is not measured.
    if (m_contentHeight == 0 && !m_contentText.isEmpty())
        m_contentHeight = m_contentText.size(ui::screenWidth - textInset).height();
    return m_contentHeight;
}

void ClassTaskModel::setCreate_time(const QString &time)
{
    const QDateTime moment = QDateTime::fromString(time, "yyyy-MM-dd HH:mm:ss");
    m_createTime = moment.isValid() ? perfectDate(moment) : QString();
}

const UserModel &ClassTaskModel::user_data() const
{
    // The author is copied from the fields once; a later change to name or avatar does not reach a
    // copy already made.
    if (!m_user) {
        m_user = UserModel{};
        m_user->user_id = user_id;
        m_user->rawName = name;
        m_user->avatar = avatar;
    }
    return *m_user;
}

void ClassTaskModel::takeLikes(AnswerBlock &block, double width)
{
    const LikesLayout likes = layOutLikes(task_res_digg, width);
    block.text = likes.text;
    block.ref = likes.areas;
    block.lab_height = likes.height;
    block.height += likes.height + likesGap;
}

// Likes 20 high with comments of 28 and 45 give 20 + 10 + 28 + 5 + 45 + 5 = 113. The sum is made
// in a local block, so labList stays unset when there is nothing to show.
void ClassTaskModel::buildBlock(double width)
{
    AnswerBlock block;
    if (!task_res_digg.isEmpty())
        takeLikes(block, width);
    if (!task_comment.isEmpty()) {
        QList<TaskCommentPointer> comments = record::sharedList<TaskCommentModel>(Value(task_comment));
        for (const TaskCommentPointer &comment : comments)
            block.height += comment->content_Height() + commentGap;
        block.com = comments;
    }
    if (block.height > 0)
        labList = block;
}

bool ClassTaskModel::addLike(const Value &liker, double width)
{
    // A block made here starts empty, so buildBlock() has to run before the first change;
    // otherwise comments already in the record would be missing from it.
    AnswerBlock &block = labList ? *labList : labList.emplace();
    if (task_res_digg.contains(liker))
        return false;
    task_res_digg.append(liker);
    // The old line leaves the total before takeLikes() adds the new one. With comments worth 33, a
    // line growing from 20 to 40 takes the height from 63 to 33 and then to 83.
    if (block.text)
        block.height -= block.lab_height + likesGap;
    takeLikes(block, width);
    is_digg = "1";
    return true;
}

void ClassTaskModel::removeLike(const QString &userId, double width)
{
    AnswerBlock &block = labList ? *labList : labList.emplace();
    for (qsizetype i = 0; i < task_res_digg.size(); ++i)
        if (task_res_digg[i]["user_id"].text() == userId) {
            // Stopping at the first match also means that the loop does not go on over shifted
            // indices.
            task_res_digg.removeAt(i);
            break;
        }
    if (block.text)
        block.height -= block.lab_height + likesGap;
    if (!task_res_digg.isEmpty()) {
        takeLikes(block, width);
    } else {
        // The presence of the text tells the next change whether a line's height is in the total,
        // so it must go with the last like.
        block.text.reset();
        block.ref.clear();
        block.lab_height = 0;
    }
    is_digg = "0";
}

bool ClassTaskModel::addComment(const TaskCommentPointer &comment)
{
    AnswerBlock &block = labList ? *labList : labList.emplace();
    QList<TaskCommentPointer> &comments = block.com ? *block.com : block.com.emplace();
    // Shared pointers compare by address: the same object is refused, an equal copy is not. The
    // record's task_comment is not touched, so from here on the block's list is the one that
    // counts.
    if (comments.contains(comment))
        return false;
    comments.append(comment);
    block.height += comment->content_Height() + commentGap;
    return true;
}

bool ClassTaskModel::removeComment(const TaskCommentPointer &comment)
{
    // Nothing is subtracted unless the comment was really in the list, which needs the very object
    // that the block holds.
    if (!labList || !labList->com || !labList->com->removeOne(comment))
        return false;
    // The comment keeps its measured height, so this takes off exactly what was added.
    labList->height -= comment->content_Height() + commentGap;
    return true;
}
