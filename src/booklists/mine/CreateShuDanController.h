// The form of a new book list, and of the name, description and privacy of one: it saves through the
// service, hands the saved list back and closes.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class Button;
class Label;
class TextEditor;
class TextField;
} // namespace ui

class CreateShuDanController : public BaseController
{
public:
    explicit CreateShuDanController(const route::CreateShuDan &route = {});

    bool isEditing() const { return !m_route.name.isEmpty() || !m_route.desc.isEmpty(); }
    // Whether the list is to be private.
    bool isPrivate() const;
    void setPrivate(bool isPrivate);
    void finish();

    ui::TextField *nameTF() const { return m_name; }
    ui::TextEditor *descTV() const { return m_desc; }
    ui::Label *countLab() const { return m_count; }
    ui::Button *createBtn() const { return m_create; }
    ui::Button *hookBtn() const { return m_hook; }

protected:
    void viewDidLoad() override;

private:
    void descriptionChanged();
    void updateDoneState();
    void slideForm(double offset);

    route::CreateShuDan m_route;
    ui::View *m_form = nullptr;
    ui::TextField *m_name = nullptr;
    ui::TextEditor *m_desc = nullptr;
    ui::Label *m_count = nullptr;
    ui::Button *m_hook = nullptr;
    ui::Button *m_create = nullptr;
};
