// Fills the route table with the screen of every folder that has one.
#pragma once

class Router;

// Each folder's function adds its own screens; a route that none adds keeps its placeholder.
void addAppRoutes(Router &router);
