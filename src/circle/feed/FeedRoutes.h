// The screens of the circle's feeds, for the route table.
#pragma once

class Router;

void addFeedRoutes(Router &router);
