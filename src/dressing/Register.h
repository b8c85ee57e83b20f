// Registration of the car transporter and the small scene props.
#pragma once

void RegisterDressingTypes();
