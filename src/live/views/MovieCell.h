// A row of the live room's comment list: the author's avatar and name, the host's or sharer's flag, and
// the message's text or picture, all taken from its record.
#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
} // namespace ui

class MovieModel;

class MovieCell : public ui::View
{
public:
    MovieCell();

    MovieCell *show(std::shared_ptr<MovieModel> model);
    const std::shared_ptr<MovieModel> &model() const { return m_model; }

    ui::ImageView *avatar() const { return m_avatar; }
    ui::Label *nameLabel() const { return m_name; }
    ui::Label *flag() const { return m_flag; }
    ui::Label *contentLabel() const { return m_content; }
    ui::ImageView *picture() const { return m_picture; }

protected:
    void layoutSubviews() override;

private:
    void fill();
    void place();

    std::shared_ptr<MovieModel> m_model;
    QString m_avatarUrl;
    ui::ImageView *m_avatar;
    ui::Label *m_name;
    ui::Label *m_flag;
    ui::Label *m_content;
    ui::ImageView *m_picture;
};

// The flag's text and colour for a role; no text for one that has no flag.
struct RoleFlag {
    QString text;
    QColor color;
};
RoleFlag roleFlag(const QString &type);
// Whether a host's or sharer's row shows its picture rather than its text.
bool showsPicture(const MovieModel &model);
