// The plan screens that the route table opens: a plan's page, the plan list, the recommended books, a
// plan's past books and its introduction.
#pragma once

class Router;

void addPlansRoutes(Router &router);
