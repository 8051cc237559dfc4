// The card of one medal over the dimmed wall: its picture, name and rule, and for an earned medal the
// button that wears it or takes it off.
#pragma once

#include "growth/medals/MedalInfoModel.h"
#include "navigation/BaseController.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class MedalDetailController : public BaseController
{
public:
    // `useBlock` gets the medal's id after a wear and the empty text after a take-off.
    MedalDetailController(const MedalInfoModel &model, Callback<const QString &> useBlock);

    ui::Button *useButton() const { return m_use; }
    ui::Label *hintLabel() const { return m_hint; }
    ui::View *card() const { return m_card; }

    void useButtonClicked();
    void cancelClicked();
    void closeButtonClicked();

protected:
    void viewDidLoad() override;

private:
    void setModel();
    void post(const QString &path, const Dict &parameters, const QString &worn);

    MedalInfoModel m_model;
    Callback<const QString &> m_useBlock;
    ui::View *m_card = nullptr;
    ui::ImageView *m_image = nullptr;
    ui::Label *m_title = nullptr;
    ui::Label *m_hint = nullptr;
    ui::Button *m_use = nullptr;
};
