// Adds the guide, the login and the phone login to the route table.
#pragma once

class Router;

void addLoginRoutes(Router &router);
