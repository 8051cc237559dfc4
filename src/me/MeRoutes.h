// The me tab's screens in the route table.
#pragma once

class Router;

void addMeRoutes(Router &router);
