/*
 * Turns a message's JSON into a record that knows the height of its row before a table asks. The
 * fields are copied first, then setType() picks a text row or a picture row. Text is measured at
 * once; a picture row starts with a placeholder and a fixed height, and takePicture() replaces
 * both once the download answers, then calls pictureCame.
 */
#include "live/MovieModel.h"

#include "foundation/emoji/EmojiManage.h"
#include "platform/system/ImageLoader.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Images.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double fontSize = 12;
const QColor textColor = ui::rgb(0x666666);

} // namespace

std::shared_ptr<MovieModel> MovieModel::from(const Value &json)
{
    auto model = std::make_shared<MovieModel>();
    model->comment_id = json["id"].text();
    model->user_id = json["user_id"].text();
    model->share_img = json["share_img"].text();
    model->live_id = json["live_id"].text();
    model->avatar = json["avatar"].text();
    model->name = json["name"].text();
    model->content = json["content"].text();
    model->msg_type = json["msg_type"].text();
    model->media = json["media"].text();
    model->media_time = json["media_time"].text();
    model->create_time = json["create_time"].text();
    // Last, so that the content and the picture are there when the layout is made.
    if (json.has("type"))
        model->setType(json["type"].text());
    return model;
}

void MovieModel::setType(const QString &value)
{
    type = value;
    bool isNumber = false;
    const int role = value.toInt(&isNumber);
    // "0", "5" or "abc" is still stored as the type, but the layout stays as it was: height 0 on a
    // new record.
    if (!isNumber || role < 1 || role > 4)
        return;
    // A picture asked for under the earlier role must not land on the new layout.
    m_download.dropCallbacks();
    if ((role == 1 || role == 2) && !share_img.isEmpty())
        layOutPicture();
    else
        layOutText();
}

void MovieModel::layOutPicture()
{
    m_isPicture = true;
    m_hasPicture = false;
    m_rowLayout.reset();
    m_cellHeight = waitingPictureRow;
    m_image = ui::image("live_imageLoadFail").toImage();
    ImageLoader::load(share_img, {}, {&m_download, [this](const QImage &picture) { takePicture(picture); }});
}

void MovieModel::takePicture(const QImage &picture)
{
    // The record then keeps waiting at its placeholder height. A zero height would also divide by
    // zero in pictureRowHeight().
    if (picture.isNull() || picture.height() == 0)
        return;
    m_image = picture;
    m_hasPicture = true;
    // Set before pictureCame, whose listener reloads the table and so reads this height.
    m_cellHeight = pictureRowHeight(picture.size());
    pictureCame();
}

void MovieModel::layOutText()
{
    m_isPicture = false;
    m_attributedString = EmojiManage::emojisWithString(content, fontSize, textColor, lineSpacing);
    // The two spacings give the same lines, so the row's layout measures the text too: only the gaps
    // between its lines differ.
    m_rowLayout =
        ui::TextLayout::shared(rowText(), ui::font(fontSize), {.width = ui::screenWidth - textInset});
    // Three lines have two gaps, each 6 - 3 = 3 wider than measured, so 6 is added. No lines count
    // as no gaps, not as -1.
    const int gaps = std::max(0, m_rowLayout->lineCount() - 1);
    m_contentHei = m_rowLayout->size().height() + gaps * (lineSpacing - rowLineSpacing);
    m_cellHeight = std::max(m_contentHei + rowMargins, shortestRow);
}

ui::StyledText MovieModel::rowText() const
{
    ui::StyledText text = m_attributedString;
    text.setLineSpacing(rowLineSpacing);
    return text;
}

// A 400 by 200 picture has the ratio 2; on a screen 375 wide the row is (375 - 122) / 2 + 43 =
// 169.5 high.
double pictureRowHeight(QSize pixels)
{
    // The ratio is taken in single precision, as the row's picture view is sized.
    const float ratio = float(double(pixels.width()) / double(pixels.height()));
    return (ui::screenWidth - MovieModel::pictureInset) / double(ratio) + MovieModel::rowMargins;
}
