/*
 * Registers the group pages with the router, pairing a route type with the controller that serves
 * it. The pairs are template arguments, so a misspelt route or controller stops the build rather
 * than failing when a page is opened.
 */
#include "groups/GroupsRoutes.h"

#include "groups/classes/AttendanceController.h"
#include "groups/classes/PracticeMonitorController.h"
#include "groups/details/AllGroupMemberController.h"
#include "groups/details/EditGroupIntroController.h"
#include "groups/details/GroupInfoController.h"
#include "groups/details/GroupIntroController.h"
#include "groups/details/InGroupReviewController.h"
#include "groups/gathering/CreateGroupController.h"
#include "groups/gathering/CreateTogetherController.h"
#include "groups/gathering/ResponseGroupViewController.h"
#include "groups/home/GroupSessionController.h"
#include "groups/page/ClassRecController.h"
#include "groups/ranking/GroupRankingController.h"
#include "navigation/Router.h"

void addGroupsRoutes(Router &router)
{
    router.add<route::Groups, ClassRecController>();
    router.add<route::GroupSession, GroupSessionController>();
    router.add<route::CreateGroup, CreateGroupController>();
    // The names do not always match: this route leads to CreateTogetherController, while
    // CreateGroupController serves CreateGroup.
    router.add<route::GroupGathering, CreateTogetherController>();
    router.add<route::GroupRespond, ResponseGroupViewController>();
    router.add<route::GroupInfo, GroupInfoController>();
    // Notice in the route names corresponds to Intro in the controllers, here for showing and in
    // the next line for editing.
    router.add<route::GroupNotice, GroupIntroController>();
    router.add<route::EditGroupNotice, EditGroupIntroController>();
    router.add<route::GroupMembers, AllGroupMemberController>();
    router.add<route::InGroupReview, InGroupReviewController>();
    router.add<route::Attendance, AttendanceController>();
    router.add<route::GroupRanking, GroupRankingController>();
    router.add<route::PracticeMonitor, PracticeMonitorController>();
}
