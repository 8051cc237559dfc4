// The screens of this folder in the route table.
#pragma once

class Router;

void addBookListsRoutes(Router &router);
