// The screens of the talk between two readers, for the route table.
#pragma once

class Router;

void addTalkRoutes(Router &router);
