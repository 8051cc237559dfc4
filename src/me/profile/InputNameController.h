// Edits the reader's name, or with type 1 the job, and saves it at once.
#pragma once

#include "navigation/BaseController.h"

namespace ui {
class TextField;
}

class InputNameController : public BaseController
{
public:
    explicit InputNameController(const route::EditName &route = {});

    ui::TextField *nickName() const { return m_nickName; }
    void save();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void leftItemAction() override;
    void rightItemAction() override { save(); }

private:
    void updateSaveButton();

    int m_type = 0;
    QString m_oldName;
    ui::TextField *m_nickName = nullptr;
};
