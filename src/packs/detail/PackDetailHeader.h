// The header of the lesson detail page, under its top image: the audio card, the title, the lesson's
// body, the share row and, for a morning or an evening pack, a line with the check-in area; a grey strip
// closes it.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "platform/ui/View.h"

class DetailAudioView;
class LessonBodyView;
class PackCheckInView;
class PackShareRow;

namespace ui {
class Label;
}

class PackDetailHeader : public ui::View
{
public:
    // As wide as the screen; its height follows the pack.
    PackDetailHeader();

    void setTitle(const QString &title);
    void addAudio(const std::shared_ptr<BookBagModel> &pack, const Value &reply);
    void addCheckIn(const BookBagModel &shown, const QString &planId, const Callback<> &checkedIn);
    // Places the parts for the title's and the body's heights, and takes the height they need.
    void layout(bool hasAudio, bool hasCheckIn);

    ui::Label *titleLabel() const { return m_titleLabel; }
    LessonBodyView *body() const { return m_body; }
    PackShareRow *shareRow() const { return m_shareRow; }
    PackCheckInView *checkInArea() const { return m_checkInArea; }
    DetailAudioView *audioView() const { return m_audioView; }

private:
    ui::View *m_bottomStrip;
    ui::Label *m_titleLabel;
    LessonBodyView *m_body;
    PackShareRow *m_shareRow;
    ui::View *m_separator = nullptr;
    PackCheckInView *m_checkInArea = nullptr;
    DetailAudioView *m_audioView = nullptr;
};
