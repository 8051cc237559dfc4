// Fills the route table with every folder's screens.
#pragma once

class Router;

void fillRouteTable(Router &router);
