// The live room's screen in the route table.
#pragma once

class Router;

void addLiveRoutes(Router &router);
