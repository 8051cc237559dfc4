// A group's or a class's notice in full; its owner edits it from here.
#pragma once

#include "foundation/records/GroupModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class Label;
}

class GroupIntroController : public BaseController
{
public:
    explicit GroupIntroController(const route::GroupNotice &route);

    ui::Label *noticeLab() const { return m_notice; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void rightItemAction() override;

private:
    std::shared_ptr<GroupModel> m_model;
    bool m_isClass;
    ui::Label *m_notice = nullptr;
};
