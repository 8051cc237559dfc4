// A plan's introduction page with a bar at the bottom that invites friends to the plan.
#pragma once

#include "navigation/Routes.h"
#include "services/bridges/UMManage.h"
#include "web/NetsController.h"

class PlanIntroNetController : public NetsController
{
public:
    explicit PlanIntroNetController(const route::PlanIntro &route = {});

    // What the invitation of this plan says, and its thumbnail when the inviter has no picture.
    static PageShare invitation(const QString &planId, const QString &inviterName);

    ui::View *shareButtomView() const { return m_inviteBar; }
    void shareAction();

protected:
    void viewWillAppear() override;

private:
    void share(int platform);

    QString m_planId;
    QString m_shareUrl;
    ui::View *m_inviteBar = nullptr;
};
