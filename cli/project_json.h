// A project as the JSON document of "show --json": the 21 texts by their
// names, then every component with its fields, its areas in use and the
// texts under which the window shows its values. Texts are UTF-8.
#pragma once

class Rebound_Project;

// Writes the document, on one line, to standard output as it is made: a
// component at a time, so that it takes no memory beside the project's own
// but that of its largest component.
void print_project_json(const Rebound_Project& project);
