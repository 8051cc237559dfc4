// The live room's strip under the video: the like count and "个赞", then one tile for each recent like,
// the newest first.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

// One like: the like mark with the liker's avatar in its corner.
class LiveDiggCell : public ui::View
{
public:
    static constexpr QSizeF size{27, 30};

    LiveDiggCell();

    void setInfoDict(const Value &entry);
    const Value &infoDict() const { return m_infoDict; }
    ui::ImageView *avatar() const { return m_avatar; }

private:
    Value m_infoDict;
    ui::ImageView *m_avatar;
};

class LiveDiggView : public ui::View
{
public:
    // The newest like and up to this many before it.
    static constexpr int keptEarlier = 30;

    LiveDiggView();

    // The count as it should read, without "个赞": a number or a short form such as "10w+".
    void setDiggStr(const QString &count);
    // Puts a like in front; the oldest of more than 31 goes.
    void addDiggInfo(const Value &entry);

    const QString &diggStr() const { return m_diggStr; }
    const QList<Value> &dataSource() const { return m_dataSource; }
    double counterWidth() const { return m_counterWidth; }
    ui::Label *countLabel() const { return m_countLabel; }
    ui::View *tiles() const { return m_tiles; }
    // The tiles in the order shown.
    QList<LiveDiggCell *> cells() const { return m_cells; }

protected:
    void layoutSubviews() override;

private:
    void placeTiles();

    QString m_diggStr;
    QList<Value> m_dataSource;
    double m_counterWidth = 50;
    ui::Label *m_countLabel;
    ui::View *m_tiles;
    QList<LiveDiggCell *> m_cells;
};

// The count's text with its suffix, the count yellow.
ui::StyledText diggText(const QString &count);
