// The web folder's screens in the route table.
#pragma once

class Router;

void addWebRoutes(Router &router);
