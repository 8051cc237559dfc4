// The form that creates a reading group: a name and a short introduction. The new group gathers its
// first members on the page that follows, on this form's own stack.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class TextField;
}

// What is wrong with the form, or empty: a name of 1 to 14 characters, an introduction of 1 to 30.
QString createGroupProblem(const QString &name, const QString &desc);

class CreateGroupController : public BaseController
{
public:
    static constexpr int nameLimit = 14;
    static constexpr int descLimit = 30;

    explicit CreateGroupController(const route::CreateGroup &route = {});

    ui::TextField *nameField() const { return m_name; }
    ui::TextField *descField() const { return m_desc; }
    void createAction();

protected:
    void viewDidLoad() override;

private:
    ui::TextField *m_name = nullptr;
    ui::TextField *m_desc = nullptr;
    bool m_sending = false;
};
