// Every tag client with all its operations, for code that looks at every tag
// at once (the aggregate's own test). The aggregate itself names only the
// tags' factories; a command family includes its own tag's header.
#pragma once

#include "client/quelt_zazo_api_client.h"
#include "client/authentication/authentication_client.h"
#include "client/catalog/catalog_client.h"
#include "client/corvane_service_instances/corvane_service_instances_client.h"
#include "client/hardware_platforms/hardware_platforms_client.h"
#include "client/open_stacks/open_stacks_client.h"
#include "client/q_cloud_events/q_cloud_events_client.h"
#include "client/q_cloud_images/q_cloud_images_client.h"
#include "client/q_cloud_instances/q_cloud_instances_client.h"
#include "client/q_cloud_networks/q_cloud_networks_client.h"
#include "client/q_cloud_q_vm_instances/q_cloudq_vm_instances_client.h"
#include "client/q_cloud_s_a_p/q_cloudsap_client.h"
#include "client/q_cloud_snapshots/q_cloud_snapshots_client.h"
#include "client/q_cloud_system_pools/q_cloud_system_pools_client.h"
#include "client/q_cloud_tasks/q_cloud_tasks_client.h"
#include "client/q_cloud_tenants/q_cloud_tenants_client.h"
#include "client/q_cloud_tenants_ssh_keys/q_cloud_tenants_ssh_keys_client.h"
#include "client/q_cloud_volumes/q_cloud_volumes_client.h"
#include "client/service_bindings/service_bindings_client.h"
#include "client/service_instances/service_instances_client.h"
#include "client/storage_types/storage_types_client.h"
#include "client/swagger_spec/swagger_spec_client.h"
#include "client/zazo_service_broker/zazo_service_broker_client.h"
