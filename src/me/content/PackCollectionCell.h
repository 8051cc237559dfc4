// A favourite pack as a wide picture tile: its title, its weekday, kind and day, and its book.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class PackCollectionCell : public ui::View
{
public:
    static constexpr double height = 180;

    PackCollectionCell();

    // A pack of "user/favList": its "pack_id" and its "packInfo".
    void setData(const Value &data);
    const Value &data() const { return m_data; }

    // The kind's name and the weekday of "pub_time", then its "MM-dd"; a kind without a name alone.
    static ui::StyledText getReadWeek(const Value &packInfo);
    // The pair of the weekday in `format` and the "MM-dd" of a "yyyy-MM-dd HH:mm:ss" time; a time that
    // does not read gives today's weekday and as much of the day as it holds.
    static QStringList convertTimeWithString(const QString &time, const QString &format);

    ui::Label *titleLab() const { return m_titleLab; }
    ui::Label *timeLab() const { return m_timeLab; }
    ui::Label *bookTitle() const { return m_bookTitle; }

protected:
    void layoutSubviews() override;

private:
    Value m_data;
    ui::ImageView *m_imgView;
    ui::View *m_shade;
    ui::Label *m_titleLab;
    ui::Label *m_timeLab;
    ui::Label *m_bookTitle;
};
