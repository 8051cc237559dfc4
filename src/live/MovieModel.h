// One message of a live room's comment list, with its row's layout worked out once, when its role is set.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Owner.h"
#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/TextLayout.h"

#include <QImage>

#include <memory>

class MovieModel : public Owner
{
public:
    // The text lays out at the screen's width less this; a picture is this much narrower still.
    static constexpr double textInset = 107;
    static constexpr double pictureInset = 122;
    static constexpr double waitingPictureRow = 140; // Until the picture has come.
    static constexpr double shortestRow = 55;
    static constexpr double rowMargins = 43; // The name line above the content and the margin below it.
    static constexpr double lineSpacing = 6;
    static constexpr double rowLineSpacing = 3; // The row draws the text a little tighter.

    // A history item or a comment of the channel; numbers arrive as their text.
    static std::shared_ptr<MovieModel> from(const Value &json);

    // Stores the role and lays the row out anew from the content and the picture's address.
    void setType(const QString &type);

    bool isPicture() const { return m_isPicture; }
    // A picture message whose picture has not come (or never will).
    bool isWaitingForPicture() const { return m_isPicture && !m_hasPicture; }
    const ui::StyledText &attributedString() const { return m_attributedString; }
    // The text as its row draws it, and the layout that measured it, which the first row to show the
    // record takes; null after that, or for a picture.
    ui::StyledText rowText() const;
    std::shared_ptr<const ui::TextLayout> takeRowLayout() { return std::move(m_rowLayout); }
    double contentHei() const { return m_contentHei; }
    // 0 for a role that shows nothing.
    double cellHeight() const { return m_cellHeight; }
    // The picture of a picture message: a placeholder until it has come.
    const QImage &image() const { return m_image; }
    // Told once the picture has come and the row's height has changed with it.
    Callback<> pictureCame;

    QString comment_id;
    QString user_id;
    QString share_img;
    QString live_id;
    QString avatar;
    QString name;
    QString content;
    QString type;     // "1" host, "2" sharer, "3" or "4" anybody else.
    QString msg_type; // "2" a picture message.
    QString media;
    QString media_time;
    QString create_time;

private:
    void layOutPicture();
    void layOutText();
    void takePicture(const QImage &picture);

    bool m_isPicture = false;
    bool m_hasPicture = false;
    ui::StyledText m_attributedString;
    std::shared_ptr<const ui::TextLayout> m_rowLayout;
    double m_contentHei = 0;
    double m_cellHeight = 0;
    QImage m_image;
    Owner m_download;
};

// The height of a row that shows a picture of that size at the screen's width.
double pictureRowHeight(QSize pixels);
