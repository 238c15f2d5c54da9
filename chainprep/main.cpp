#include <iostream>

#include "chainprep/intro.h"
#include "chainprep/questionnaire.h"
#include "common/console.h"

// Arguments are ignored: everything is asked.
int main() {
  zentar::chainprep::intro();
  const int status = zentar::chainprep::RunQuestionnaire(std::cin);
  zentar::FlushConsole();
  return status;
}
