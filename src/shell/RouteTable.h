// Fills the route table with every screen that the app has so far.
#pragma once

class Router;

void fillRouteTable(Router &router);
