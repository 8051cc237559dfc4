// The topic pages in the route table.
#pragma once

class Router;

void addTopicRoutes(Router &router);
