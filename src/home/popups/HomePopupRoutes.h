// The home tab's pop-ups that the route table opens.
#pragma once

class Router;

void addHomePopupRoutes(Router &router);
