// "读书群召集令": the owner's page of a group that still gathers its first five members: the code word
// to search for, the count, the steps and the rule, the invitation to share, and dissolving.
#pragma once

#include "foundation/records/GroupModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "services/bridges/UMManage.h"

namespace ui {
class Label;
}

// The invitation for the share button of that tag (1000 to 1003); none for an id that cannot be a path
// component of the link.
std::optional<std::pair<SocialPlatform, PageShare>>
groupInvitation(int tag, const QString &host, const GroupModel &group, const UserModel &inviter);

class CreateTogetherController : public BaseController
{
public:
    explicit CreateTogetherController(const route::GroupGathering &route);

    ui::Label *countLab() const { return m_countLab; }
    void shareButtonAction(int tag);
    void groupOverAction();
    void groupOverHandle();

protected:
    void viewDidLoad() override;
    void rightItemAction() override;

private:
    void createView();

    route::GroupGathering m_route;
    std::shared_ptr<GroupModel> m_model;
    ui::Label *m_countLab = nullptr;
    bool m_dissolving = false;
};
