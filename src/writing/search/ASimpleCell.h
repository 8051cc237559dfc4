// A result row of the searches: a picture on the left, a title and a description of one line each, for
// a user, a group, a public book, a book list or a plan.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class ASimpleCell : public ui::View
{
public:
    enum Type { User = 0, Group = 1, PublicBook = 2, BookList = 3, Plan = 4 };

    ASimpleCell();

    // The kind comes before the row, on every use; a kind above 4 shows nothing.
    ASimpleCell *setType(int type);
    ASimpleCell *setInfo(const Value &info);

    ui::ImageView *avatarView() const { return m_avatarView; }
    ui::Label *nameLabel() const { return m_nameLabel; }
    ui::Label *descLabel() const { return m_descLabel; }

protected:
    void layoutSubviews() override;

private:
    int m_type = User;
    Value m_info;
    ui::ImageView *m_avatarView;
    ui::Label *m_nameLabel;
    ui::Label *m_descLabel;
};
